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

#include "clicked_run.h"
#include "diagram/diagram_drawing.h"
#include "full_circuit.h"
#include "model/circuit_file.h"
#include "picture/diagram_picture.h"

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
