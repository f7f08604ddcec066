// The displacement-step diagram on the full circuit: the window's redraw after
// a step, with 500 steps recorded, and the time step with the recorder
// attached beside run mode's drawing. The time step without it is
// BM_TimeStep. Figures only; nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <memory>

#include "bitmap/bitmap_surface.h"
#include "diagram/diagram_drawing.h"
#include "full_circuit.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/step_record.h"
#include "sim/time_step.h"
#include "workspace/headless_host.h"

namespace vorn::bench {

namespace {

// The full circuit run for `steps` clicks on the clock, recorded.
struct RecordedRun {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();
  RasterSurface surface;
  DrawState draw;
  HeadlessHost host;
  RunView view{*circuit, draw, host};
  std::unique_ptr<StepRecorder> recorder;

  explicit RecordedRun(int steps) {
    BuildFullCircuit(*circuit);
    draw.DrawSurface = &surface;
    Redraw(*circuit, draw, false);
    recorder = std::make_unique<StepRecorder>(*circuit);
    ObserverPair both(view, *recorder);
    BeginCycle(*circuit, both);
    for (int i = 0; i < steps; ++i) TimeStep(*circuit, both);
  }
};

// The part of the diagram a window `width` pixels wide and 700 high shows
// after a step: the last steps, compressed to its width.
DiagramView LastSteps(const StepRecord& record, int width) {
  DiagramView view;
  view.stepWidth = FittingStepWidth(record, width);
  view.firstStep = record.Steps() - (width - DiagramLabelWidth - 20) / view.stepWidth - 1;
  view.width = width;
  view.height = 700;
  return view;
}

// What the window does after a step: clears its bitmap and draws the part it
// shows, the last steps, compressed to its width (args: the window's width,
// the steps recorded).
void BM_DiagramRedraw(benchmark::State& state) {
  RecordedRun run(static_cast<int>(state.range(1)));
  const StepRecord& record = run.recorder->Record();
  const DiagramLabels labels = LabelTracks(*run.circuit, record);
  const int width = static_cast<int>(state.range(0));
  RasterSurface surface(width, 700);
  const DiagramView view = LastSteps(record, width);
  for (auto _ : state) {
    surface.Image().fill(0xFFFFFFFF);
    SurfaceCanvas canvas(surface);
    DrawDiagram(canvas, record, labels, view);
    benchmark::DoNotOptimize(surface.Image().constBits());
  }
  state.counters["steps"] = record.Steps();
  state.counters["tracks"] = record.Cylinders() + record.Valves() + record.Buttons() +
                             record.Switches() + record.Memories() + record.Sequencers();
}
BENCHMARK(BM_DiagramRedraw)
    ->Args({900, 500})
    ->Args({1800, 500})
    ->Args({900, 2000})
    ->ArgNames({"width", "steps"})
    ->Unit(benchmark::kMillisecond);

// The same, 900 pixels wide with 500 steps, on the web page's bitmap in plain
// memory, natively and without the track names (whose letters only the page
// lays out): the figure to hold against the browser's (scripts/bench-web).
void BM_DiagramRedrawPlainBitmap(benchmark::State& state) {
  RecordedRun run(500);
  const StepRecord& record = run.recorder->Record();
  const DiagramLabels labels = LabelTracks(*run.circuit, record);
  BitmapSurface surface(900, 700);
  const DiagramView view = LastSteps(record, 900);
  for (auto _ : state) {
    surface.Clear();
    SurfaceCanvas canvas(surface);
    DrawDiagram(canvas, record, labels, view);
    benchmark::DoNotOptimize(surface.Pixels());
  }
}
BENCHMARK(BM_DiagramRedrawPlainBitmap)->Unit(benchmark::kMillisecond);

// The whole diagram of 500 steps, as saved to SVG.
void BM_DiagramSvg(benchmark::State& state) {
  RecordedRun run(500);
  const StepRecord& record = run.recorder->Record();
  const DiagramLabels labels = LabelTracks(*run.circuit, record);
  const DiagramView view = WholeDiagram(record);
  for (auto _ : state) {
    SvgCanvas canvas(view.width, view.height);
    DrawDiagram(canvas, record, labels, view);
    benchmark::DoNotOptimize(canvas.Bytes());
  }
}
BENCHMARK(BM_DiagramSvg)->Unit(benchmark::kMillisecond);

// One click on the clock with the recorder listening beside the drawing.
void BM_TimeStepRecorded(benchmark::State& state) {
  RecordedRun run(0);
  ObserverPair both(run.view, *run.recorder);
  for (auto _ : state) TimeStep(*run.circuit, both);
}
BENCHMARK(BM_TimeStepRecorded)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vorn::bench
