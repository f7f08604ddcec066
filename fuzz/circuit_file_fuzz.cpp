// Feeds arbitrary bytes to the circuit-file loader. A file the loader accepts
// then goes through what a user does next with it: a full redraw in colour and
// in black and white, the SVG export, run mode (a step of the clock, or the
// clicks the bytes behind the records choose); after that the circuit must
// save and load again to the same bytes. Any mismatch aborts.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "checking_surface.h"
#include "export/svg_export.h"
#include "model/circuit_file.h"
#include "render/draw_state.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/propagation.h"
#include "sim/time_step.h"
#include "workspace/headless_host.h"

namespace {

using namespace vorn;

constexpr std::uint8_t ClockClick = 0;

void Fail(const char* what) {
  std::fprintf(stderr, "circuit_file_fuzz: %s\n", what);
  std::abort();
}

// Saving a loaded file gives back its bytes, the spare words as zeros and
// without what lies behind the announced records.
void CheckSavedAsRead(const Circuit& c, std::span<const std::uint8_t> file) {
  const std::vector<std::uint8_t> saved = SerializeCircuit(c);
  if (saved.size() > file.size()) Fail("the saved file is longer than the file read");
  const auto end = file.begin() + static_cast<std::ptrdiff_t>(saved.size());
  std::vector<std::uint8_t> expected(file.begin(), end);
  std::fill(expected.begin() + 26, expected.begin() + CircuitFileHeaderSize, 0);
  if (saved != expected) Fail("saving a loaded file changed its bytes");
}

// What run mode does, drawn as run mode draws it: the first cycle, then the
// clicks. Bytes behind the records, which the loader ignores, choose them:
// a click on the clock (the whole time step), on a control element or on a
// valve (any valve, also one a user could not change over). Without such
// bytes, one step.
void Run(Circuit& c, DrawState& d, Host& host, std::span<const std::uint8_t> clicks) {
  constexpr std::size_t MaxClicks = 8;
  RunView view(c, d, host);
  StartRun(c, view);
  if (clicks.empty()) clicks = std::span<const std::uint8_t>(&ClockClick, 1);
  for (const std::uint8_t click : clicks.first(std::min(clicks.size(), MaxClicks))) {
    const int choice = click % 3;
    const int index = click / 3;
    if (choice == 1 && c.controlElement.count > 0) {
      ToggleElementPosition(c, view, index % c.controlElement.count + 1);
    } else if (choice == 2 && c.valve.count > 0) {
      const int valve = index % c.valve.count + 1;
      SetValvePosition(c, view, valve, 3 - c.valve[valve].position);
    } else {
      TimeStep(c, view);
    }
  }
}

// A circuit the program changed must still save to a file it accepts, and
// that file must load to the same circuit.
void CheckReloads(const Circuit& c) {
  const std::vector<std::uint8_t> saved = SerializeCircuit(c);
  auto again = std::make_unique<Circuit>();
  if (auto error = ParseCircuit(saved, *again)) {
    std::fprintf(stderr, "rejected: %s\n", error->c_str());
    Fail("a circuit saved after a run step does not load again");
  }
  if (SerializeCircuit(*again) != saved) Fail("a saved circuit loads to different bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  auto c = std::make_unique<Circuit>();
  if (ParseCircuit(file, *c)) return 0;  // rejected: nothing else to do with it
  CheckSavedAsRead(*c, file);

  fuzz::CheckingSurface surface;
  HeadlessHost host;
  DrawState d;
  d.DrawSurface = &surface;
  Redraw(*c, d, false);
  d.ZoomFactor = 3.8f;
  Redraw(*c, d, true);
  d.ZoomFactor = 1.1f;

  const std::string svg = SvgFileBytes(*c, "12:00:00");
  if (!svg.ends_with("</svg>\r\n")) Fail("the SVG file does not end with its closing tag");

  const std::size_t used = SerializeCircuit(*c).size();
  Run(*c, d, host, file.subspan(used));
  CheckReloads(*c);

  // Keeps the surface's reads of what it was handed.
  asm volatile("" : : "r"(surface.Checksum()));
  return 0;
}
