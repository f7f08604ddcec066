#include "support/headless_run.h"

#include <gtest/gtest.h>

#include <memory>

#include "picture/raster_surface.h"
#include "run/run_mode.h"
#include "run/run_view.h"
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

}  // namespace

void RunHeadless(Circuit& c, const std::vector<std::string>& actions) {
  EnsureGuiApplication();  // the symbols' texts need it
  auto ws = std::make_unique<Workspace>();
  ws->circuit = c;
  RasterSurface surface;
  HeadlessHost host;
  ws->draw.DrawSurface = &surface;
  ws->host = &host;

  RunView view(ws->circuit, ws->draw, host);
  EnterRunMode(*ws, view);
  for (const std::string& action : actions) RunClick(*ws, view, Click(action));
  LeaveRunMode(*ws);
  c = ws->circuit;
}

}  // namespace vorn::test
