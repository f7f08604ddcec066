// run IN.vrn OUT.vrn ACTION...: run mode without a window. Each action is one
// click: valve:N or element:N operates that device, step clicks the clock.
// The circuit, with the positions and states the run left, is saved to OUT.
#include <charconv>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "model/circuit_file.h"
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
  if (text == "step") return PickResult{pick::Clock, 255};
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

void PrintBadAction(const std::string& text) {
  std::cerr << "vorn-cli run : action invalide « " << text << " »\n";
}

}  // namespace

int Run(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() < 3) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  const std::span<const std::string> words(operands->begin() + 2, operands->end());
  std::vector<PickResult> actions;
  for (const std::string& word : words) {
    const std::optional<PickResult> action = ParseAction(word);
    if (!action) {
      PrintBadAction(word);
      return ExitUsage;
    }
    actions.push_back(*action);
  }

  auto ws = std::make_unique<Workspace>();
  if (!LoadInput(in, ws->circuit)) return ExitFileError;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (!NamesARecord(ws->circuit, actions[i])) {
      std::cerr << "vorn-cli run : « " << words[i] << " » ne désigne aucun composant du circuit "
                << in << '\n';
      return ExitUsage;
    }
  }

  // The symbols are drawn as on the screen, texts included.
  const DrawingApplication app;

  RasterSurface surface;
  ConsoleHost host;
  ws->draw.DrawSurface = &surface;
  ws->host = &host;

  RunView view(ws->circuit, ws->draw, host);
  EnterRunMode(*ws, view);
  for (const PickResult& action : actions) RunClick(*ws, view, action);
  LeaveRunMode(*ws);

  if (auto error = SaveCircuitFile(out, ws->circuit)) return ReportFileError(out, *error);
  return ExitOk;
}

}  // namespace vorn::cli
