#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "picture/raster_surface.h"
#include "run/run_mode.h"
#include "run/run_view.h"
#include "sim/step_record.h"
#include "support/gui_app.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace vorn::test {

namespace {

PickResult Click(const std::string& action) {
  if (action == "step") return ClockPick;
  const std::size_t colon = action.find(':');
  const std::string what = action.substr(0, colon);
  EXPECT_TRUE(colon != std::string::npos && (what == "valve" || what == "element")) << action;
  const auto index = static_cast<std::int16_t>(std::stoi(action.substr(colon + 1)));
  return {what == "valve" ? pick::Valve : pick::ControlElement, index};
}

// Run mode on ws as vorn-cli drives it; `watcher`, when given, hears it
// beside the drawing.
void Drive(Workspace& ws, const std::vector<std::string>& actions, StepObserver* watcher) {
  EnsureGuiApplication();  // the symbols' texts need it
  RasterSurface surface;
  HeadlessHost host;
  ws.draw.DrawSurface = &surface;
  ws.host = &host;

  RunView drawing(ws.circuit, ws.draw, host);
  // A pair passes every report on as it comes: with a listener that does
  // nothing, run mode goes as with its drawing alone.
  StepObserver nobody;
  ObserverPair both(drawing, watcher ? *watcher : nobody);
  EnterRunMode(ws, both);
  for (const std::string& action : actions) RunClick(ws, both, Click(action));
  LeaveRunMode(ws);
  ws.draw.DrawSurface = nullptr;
  ws.host = nullptr;
}

}  // namespace

void RunHeadless(Circuit& c, const std::vector<std::string>& actions) {
  auto ws = std::make_unique<Workspace>();
  ws->circuit = c;
  Drive(*ws, actions, nullptr);
  c = ws->circuit;
}

StepRecord RecordHeadless(Circuit& c, const std::vector<std::string>& actions) {
  auto ws = std::make_unique<Workspace>();
  ws->circuit = c;
  StepRecorder recorder(ws->circuit);
  Drive(*ws, actions, &recorder);
  c = ws->circuit;
  return recorder.Record();
}

}  // namespace vorn::test
