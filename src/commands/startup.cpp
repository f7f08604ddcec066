#include "commands/startup.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "commands/file_commands.h"
#include "render/primitives.h"
#include "render/redraw.h"

namespace vorn {

namespace fs = std::filesystem;

namespace {

// Where the extension of the file-name part starts (its last dot), or npos.
std::size_t ExtensionStart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return std::string::npos;
  if (slash != std::string::npos && dot < slash) return std::string::npos;
  return dot;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

std::string CommandLineCircuitPath(const std::string& argument) {
  const std::size_t dot = ExtensionStart(argument);
  const std::string stem = dot == std::string::npos ? argument : argument.substr(0, dot);
  const std::string wanted = stem + ".VRN";

  std::error_code ec;
  if (fs::exists(wanted, ec)) return wanted;

  const fs::path asked(wanted);
  const fs::path folder = asked.has_parent_path() ? asked.parent_path() : fs::path(".");
  const std::string name = asked.filename().string();
  const std::size_t nameDot = name.size() - 4;  // the name ends in ".VRN"
  // The lowest matching name wins, so the choice does not depend on the
  // order in which the folder lists its entries.
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string candidate = it->path().filename().string();
    if (candidate.size() != name.size()) continue;
    if (candidate.compare(0, nameDot, name, 0, nameDot) != 0) continue;
    if (!SameIgnoringAsciiCase(std::string_view(candidate).substr(nameDot),
                               std::string_view(name).substr(nameDot)))
      continue;
    if (!best || candidate < *best) best = candidate;
  }
  if (!best) return wanted;
  return asked.has_parent_path() ? (asked.parent_path() / *best).string() : *best;
}

std::string StartUp(Workspace& ws, Surface& surface, const std::vector<std::string>& args) {
  ws.draw.ZoomFactor = StartZoom;
  ws.app.CircuitModified = false;
  ws.draw.DrawSurface = &surface;
  ws.input.RunPickActive = false;
  ResetCircuit(ws.circuit);
  if (!args.empty()) {
    const std::string path = CommandLineCircuitPath(args.front());
    if (std::optional<std::string> error = LoadCircuit(ws, path)) {
      // Nothing was loaded, so the name stays empty as after a plain start.
      ReportFileError(ws, *error);
    } else {
      ws.app.CircuitFileName = path;
      ws.app.CurrentFile = path;
    }
  }
  ws.history.Start(ws.circuit);
  Redraw(ws.circuit, ws.draw, false);
  SetPenMode(ws.draw, PenMode::Copy);
  ws.input.HoldTicks = 0;
  return WindowCaption(ws.app);
}

}  // namespace vorn
