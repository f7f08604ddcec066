#include "cli/run_actions.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <optional>

#include "cli/drawing_application.h"
#include "grafcet/chart_check.h"
#include "picture/raster_surface.h"
#include "render/primitives.h"
#include "run/run_mode.h"
#include "run/run_view.h"
#include "workspace/headless_host.h"

namespace vorn::cli {

namespace {

// Nothing waits for input here: the clicks come from the command line. The
// red statuses are the cylinder warnings; they go to standard error at once,
// without the pause that lets a user read them.
class ConsoleHost : public HeadlessHost {
 public:
  void ShowStatus(Rgb colour, std::string_view text) override {
    if (colour == Red) std::cerr << text << '\n';
  }
  void MessageBox(std::string_view text, std::string_view, MessageIcon) override {
    std::cerr << text << '\n';
  }
  double TimeOfDay() override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
  }
};

// An action as the click a pick in run mode would return.
std::optional<PickResult> ParseAction(std::string_view text) {
  if (text == "step") return ClockPick;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view what = text.substr(0, colon);
  const std::string_view number = text.substr(colon + 1);
  std::uint8_t kind;
  if (what == "valve")
    kind = pick::Valve;
  else if (what == "element")
    kind = pick::ControlElement;
  else
    return std::nullopt;
  std::int16_t index = 0;
  const char* end = number.data() + number.size();
  const auto result = std::from_chars(number.data(), end, index);
  if (result.ec != std::errc() || result.ptr != end || number.empty()) return std::nullopt;
  return PickResult{kind, index};
}

// A click can only name a record the circuit has.
bool NamesARecord(const Circuit& c, PickResult action) {
  if (action.kind == pick::Clock) return true;
  const int count = action.kind == pick::Valve ? c.valve.count : c.controlElement.count;
  return action.index >= 1 && action.index <= count;
}

}  // namespace

int PrepareHeadlessRun(std::string_view command, const std::string& in,
                       std::span<const std::string> words, HeadlessRun& run) {
  run.clicks.clear();
  for (const std::string& word : words) {
    const std::optional<PickResult> action = ParseAction(word);
    if (!action) {
      std::cerr << "vorn-cli " << command << " : action invalide « " << word << " »\n";
      return ExitUsage;
    }
    run.clicks.push_back(*action);
  }

  run.ws = std::make_unique<Workspace>();
  if (!LoadInput(in, run.ws->circuit, &run.ws->keptSections)) return ExitFileError;
  for (std::size_t i = 0; i < run.clicks.size(); ++i) {
    if (!NamesARecord(run.ws->circuit, run.clicks[i])) {
      std::cerr << "vorn-cli " << command << " : « " << words[i]
                << " » ne désigne aucun composant du circuit " << in << '\n';
      return ExitUsage;
    }
  }
  if (!words.empty()) return RefuseChartRun(command, in, run.ws->circuit);
  return ExitOk;
}

int RefuseChartRun(std::string_view command, const std::string& in, const Circuit& c) {
  const std::optional<std::string> refusal = GrafcetRunRefusal(c.grafcet);
  if (!refusal) return ExitOk;
  std::cerr << "vorn-cli " << command << " : le GRAFCET de " << in
            << " ne peut pas s'exécuter : " << *refusal << '\n';
  return ExitFileError;
}

void DriveHeadlessRun(HeadlessRun& run, StepObserver* watcher) {
  // The symbols are drawn as on the screen, texts included.
  const DrawingApplication app;

  Workspace& ws = *run.ws;
  RasterSurface surface;
  ConsoleHost host;
  ws.draw.DrawSurface = &surface;
  ws.host = &host;

  RunView drawing(ws.circuit, ws.draw, host);
  auto drive = [&](StepObserver& view) {
    EnterRunMode(ws, view);
    for (const PickResult& click : run.clicks) RunClick(ws, view, click);
    LeaveRunMode(ws);
  };
  if (watcher) {
    ObserverPair both(drawing, *watcher);
    drive(both);
  } else {
    drive(drawing);
  }
  ws.draw.DrawSurface = nullptr;
  ws.host = nullptr;
}

}  // namespace vorn::cli
