// Feeds arbitrary bytes to the circuit-file loader, the extension block after
// the records included. A file the loader accepts saves again to its own bytes
// (with the sections it does not know and what it ignores) and goes through its
// JSON form and back to them, then through what a user does next with it: a
// full redraw in colour and in black and white, the SVG export, run mode (a
// step of the clock, or the clicks the ignored bytes behind the records or the
// block choose); after that the circuit must save and load again to the same
// bytes. The same bytes read as a JSON form must, when accepted, make a file
// the loader accepts and whose form reads back to it. Any mismatch aborts.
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
#include "json/circuit_json.h"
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
// without what lies behind the records and the block; with what it ignores,
// exactly its bytes; and so does its JSON form.
void CheckSavedAsRead(const Circuit& c, const KeptSections& kept, const FileLeftovers& leftovers,
                      std::span<const std::uint8_t> file) {
  const std::vector<std::uint8_t> saved = SerializeCircuit(c, kept);
  if (saved.size() > file.size()) Fail("the saved file is longer than the file read");
  const auto end = file.begin() + static_cast<std::ptrdiff_t>(saved.size());
  std::vector<std::uint8_t> expected(file.begin(), end);
  std::fill(expected.begin() + 26, expected.begin() + CircuitFileHeaderSize, 0);
  if (saved != expected) Fail("saving a loaded file changed its bytes");
  const std::vector<std::uint8_t> whole = SerializeCircuit(c, kept, &leftovers);
  if (!std::equal(whole.begin(), whole.end(), file.begin(), file.end()))
    Fail("a loaded file with what it ignores is not its own bytes");

  std::string json;
  if (auto error = CircuitFileToJson(file, json)) Fail("an accepted file has no JSON form");
  std::vector<std::uint8_t> back;
  if (auto error = JsonToCircuitFile(json, back)) {
    std::fprintf(stderr, "refused: %s\n", error->c_str());
    Fail("the JSON form of an accepted file is refused");
  }
  if (!std::equal(back.begin(), back.end(), file.begin(), file.end()))
    Fail("the JSON form of a file does not give its bytes back");
}

// Bytes read as a JSON form: refused, or a file the loader accepts and whose
// form gives that file again.
void CheckAsJson(std::span<const std::uint8_t> data) {
  const std::string text(data.begin(), data.end());
  std::vector<std::uint8_t> file;
  if (JsonToCircuitFile(text, file)) return;
  auto c = std::make_unique<Circuit>();
  if (auto error = ParseCircuit(file, *c)) Fail("a JSON form made a file the loader refuses");
  std::string json;
  std::vector<std::uint8_t> again;
  if (CircuitFileToJson(file, json) || JsonToCircuitFile(json, again) || again != file)
    Fail("a file made from a JSON form does not come back through its form");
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
void CheckReloads(const Circuit& c, const KeptSections& kept) {
  const std::vector<std::uint8_t> saved = SerializeCircuit(c, kept);
  auto again = std::make_unique<Circuit>();
  KeptSections keptAgain;
  if (auto error = ParseCircuit(saved, *again, &keptAgain)) {
    std::fprintf(stderr, "rejected: %s\n", error->c_str());
    Fail("a circuit saved after a run step does not load again");
  }
  if (keptAgain != kept) Fail("the kept sections do not come back");
  if (SerializeCircuit(*again, keptAgain) != saved)
    Fail("a saved circuit loads to different bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  CheckAsJson(file);
  auto c = std::make_unique<Circuit>();
  KeptSections kept;
  FileLeftovers leftovers;
  if (ParseCircuit(file, *c, &kept, &leftovers)) return 0;  // rejected: nothing else to do with it
  CheckSavedAsRead(*c, kept, leftovers, file);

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

  Run(*c, d, host, leftovers.trailing);
  CheckReloads(*c, kept);

  // Keeps the surface's reads of what it was handed.
  asm volatile("" : : "r"(surface.Checksum()));
  return 0;
}
