// The phase diagram as a PNG file, as vorn-cli diagram and the window's
// "Enregistrer le diagramme (.PNG)" make it, after 2,000, 20,000 and 100,000
// clicks on the clock: on the sequencer example, started once, and on the
// full circuit. The picture is three pixels wide per step. Figures only;
// nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "diagram/diagram_drawing.h"
#include "full_circuit.h"
#include "model/circuit_file.h"
#include "picture/diagram_picture.h"
#include "picture/raster_surface.h"
#include "run/run_mode.h"
#include "run/run_view.h"
#include "sim/step_record.h"
#include "workspace/headless_host.h"
#include "workspace/workspace.h"

namespace vorn::bench {

namespace {

void LoadSequencerExample(Circuit& c) {
  ResetCircuit(c);
  const std::string path = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";
  if (auto error = LoadCircuitFile(path, c)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error->c_str());
    std::abort();
  }
}

// A run through run mode's clicks, drawn and recorded, as vorn-cli drives it.
struct ClickedRun {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  RasterSurface surface;
  HeadlessHost host;
  std::unique_ptr<StepRecorder> recorder;

  ClickedRun(void (*build)(Circuit&), const std::vector<PickResult>& first, int steps) {
    build(ws->circuit);
    ws->draw.DrawSurface = &surface;
    ws->host = &host;
    RunView view(ws->circuit, ws->draw, host);
    recorder = std::make_unique<StepRecorder>(ws->circuit);
    ObserverPair both(view, *recorder);
    EnterRunMode(*ws, both);
    for (const PickResult& click : first) RunClick(*ws, both, click);
    for (int i = 0; i < steps; ++i) RunClick(*ws, both, {pick::Clock, 255});
    LeaveRunMode(*ws);
  }
};

void DiagramPng(benchmark::State& state, const ClickedRun& run) {
  const StepRecord& record = run.recorder->Record();
  const DiagramLabels labels = LabelTracks(run.ws->circuit, record);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = DiagramPngBytes(record, labels);
    if (!png) {
      state.SkipWithError("the picture could not be made");
      break;
    }
    bytes = png->size();
  }
  const DiagramView view = WholeDiagram(record);
  state.counters["width"] = view.width;
  state.counters["height"] = view.height;
  state.counters["bytes"] = static_cast<double>(bytes);
}

// args: the clicks on the clock.
void BM_DiagramPngSequencer(benchmark::State& state) {
  // element:1, the latching start switch, then the clock.
  const ClickedRun run(LoadSequencerExample, {{pick::ControlElement, 1}},
                       static_cast<int>(state.range(0)));
  DiagramPng(state, run);
}
BENCHMARK(BM_DiagramPngSequencer)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->ArgName("steps")
    ->Unit(benchmark::kMillisecond);

void BM_DiagramPngFullCircuit(benchmark::State& state) {
  const ClickedRun run(BuildFullCircuit, {}, static_cast<int>(state.range(0)));
  DiagramPng(state, run);
}
BENCHMARK(BM_DiagramPngFullCircuit)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(100000)
    ->ArgName("steps")
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vorn::bench
