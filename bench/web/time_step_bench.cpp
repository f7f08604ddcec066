// The run-mode time step of the full circuit in the browser, on the page's
// bitmap in plain memory, built with the page's own flags (Asyncify and
// exceptions): how long one click on the clock takes there, to hold against
// the native figure of the same code (vorn_bench's
// BM_TimeStepPlainBitmap). Figures only; the page shows them.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bitmap/bitmap_surface.h"
#include "full_circuit.h"
#include "model/circuit_check.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/time_step.h"
#include "web/page_bridge.h"
#include "workspace/headless_host.h"

// clang-format off
EM_JS(void, vorn_bench_report, (const char* text), {
  document.getElementById('result').textContent = UTF8ToString(text);
});
// clang-format on

int main() {
  using namespace vorn;
  using Clock = std::chrono::steady_clock;
  auto circuit = std::make_unique<Circuit>();
  bench::BuildFullCircuit(*circuit);
  if (auto bad = CheckRecords(*circuit)) {
    vorn_bench_report(("invalide : " + *bad).c_str());
    return 1;
  }
  BitmapSurface surface;
  DrawState draw;
  HeadlessHost host;
  draw.DrawSurface = &surface;
  draw.ZoomFactor = 1.1f;
  Redraw(*circuit, draw, false);
  RunView view(*circuit, draw, host);
  BeginCycle(*circuit, view);

  // Five rounds of at least half a second each; the median round is the figure.
  double perStep[5];
  for (double& round : perStep) {
    int steps = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    while (spent < std::chrono::milliseconds(500)) {
      TimeStep(*circuit, view);
      ++steps;
      spent = Clock::now() - start;
    }
    round = std::chrono::duration<double, std::micro>(spent).count() / steps;
    // The page stays alive between rounds, as the program's own waits keep it.
    page::Sleep(0);
  }
  std::sort(std::begin(perStep), std::end(perStep));
  char text[200];
  std::snprintf(text, sizeof text, "time step: %.1f us (median of 5 rounds; %.1f .. %.1f)",
                perStep[2], perStep[0], perStep[4]);
  vorn_bench_report(text);
  std::puts(text);
}
