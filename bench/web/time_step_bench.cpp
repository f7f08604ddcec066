// The full circuit in the browser, built with the page's own flags (Asyncify
// and exceptions), on the page's bitmap in plain memory: how long one click on
// the clock takes there, and the phase diagram's redraw with 500 steps
// recorded in a panel 900 pixels wide, to hold against the native figures of
// the same code (vorn_bench's BM_TimeStepPlainBitmap and
// BM_DiagramRedrawPlainBitmap). Figures only; the page shows them.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bitmap/bitmap_surface.h"
#include "diagram/diagram_drawing.h"
#include "full_circuit.h"
#include "model/circuit_check.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/step_record.h"
#include "sim/time_step.h"
#include "web/canvas_text.h"
#include "web/page_bridge.h"
#include "workspace/headless_host.h"

// clang-format off
EM_JS(void, vorn_bench_report, (const char* text), {
  document.getElementById('result').textContent = UTF8ToString(text);
});
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;

// The median of five rounds of at least half a second each, in microseconds
// per call, with the smallest and largest round.
template <class F>
std::string Rounds(F&& once) {
  double perCall[5];
  for (double& round : perCall) {
    int calls = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration spent{};
    while (spent < std::chrono::milliseconds(500)) {
      once();
      ++calls;
      spent = Clock::now() - start;
    }
    round = std::chrono::duration<double, std::micro>(spent).count() / calls;
    // The page stays alive between rounds, as the program's own waits keep it.
    vorn::page::Sleep(0);
  }
  std::sort(std::begin(perCall), std::end(perCall));
  char text[120];
  std::snprintf(text, sizeof text, "%.1f us (median of 5 rounds; %.1f .. %.1f)", perCall[2],
                perCall[0], perCall[4]);
  return text;
}

}  // namespace

int main() {
  using namespace vorn;
  auto circuit = std::make_unique<Circuit>();
  bench::BuildFullCircuit(*circuit);
  if (auto bad = CheckRecords(*circuit)) {
    vorn_bench_report(("invalide : " + *bad).c_str());
    return 1;
  }
  CanvasText text;
  BitmapSurface surface(DrawingWidth, DrawingHeight, &text);
  DrawState draw;
  HeadlessHost host;
  draw.DrawSurface = &surface;
  draw.ZoomFactor = 1.1f;
  Redraw(*circuit, draw, false);
  RunView view(*circuit, draw, host);
  BeginCycle(*circuit, view);
  std::string report = "time step: " + Rounds([&] { TimeStep(*circuit, view); });
  vorn_bench_report(report.c_str());

  // The diagram of 500 steps recorded from a fresh start, as the panel draws
  // it after a step: the last steps, compressed to its width.
  bench::BuildFullCircuit(*circuit);
  Redraw(*circuit, draw, false);
  StepRecorder recorder(*circuit);
  ObserverPair both(view, recorder);
  BeginCycle(*circuit, both);
  for (int i = 0; i < 500; ++i) TimeStep(*circuit, both);
  const StepRecord& record = recorder.Record();
  const DiagramLabels labels = LabelTracks(*circuit, record);
  const int width = 900;
  BitmapSurface panel(width, 700, &text);
  DiagramView shown;
  shown.stepWidth = FittingStepWidth(record, width);
  shown.firstStep = record.Steps() - (width - DiagramLabelWidth - 20) / shown.stepWidth - 1;
  shown.width = width;
  shown.height = 700;
  report += "\ndiagram redraw, 500 steps, 900 px: " + Rounds([&] {
              panel.Clear();
              SurfaceCanvas canvas(panel);
              DrawDiagram(canvas, record, labels, shown);
            });
  vorn_bench_report(report.c_str());
  std::puts(report.c_str());
}
