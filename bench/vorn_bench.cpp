// What users wait for, on a circuit filled to the limits of every table: a
// run-mode time step, the signal propagation, a full redraw, the SVG export,
// loading and saving, a step of the undo history. Figures only; nothing here asserts a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/bitmap_surface.h"
#include "export/svg_export.h"
#include "full_circuit.h"
#include "model/circuit_check.h"
#include "model/circuit_file.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "run/run_view.h"
#include "sim/propagation.h"
#include "sim/time_step.h"
#include "workspace/headless_host.h"
#include "workspace/history.h"

namespace vorn::bench {

namespace {

// The full circuit, drawn once on a bitmap as run mode finds it: the
// desktop's, or the one in plain memory the web page draws on.
template <class Bitmap>
struct WorldOn {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();
  Bitmap surface;
  DrawState draw;
  // Cylinder warnings cost nothing here: a user's host pauses a second on
  // them, which is not the program's time.
  HeadlessHost host;
  // What the simulation reports is drawn as in run mode.
  RunView view{*circuit, draw, host};

  explicit WorldOn(float zoom = 1.1f, void (*build)(Circuit&) = BuildFullCircuit) {
    build(*circuit);
    if (auto bad = CheckRecords(*circuit)) {
      std::fprintf(stderr, "the full circuit is not valid: %s\n", bad->c_str());
      std::abort();
    }
    draw.DrawSurface = &surface;
    draw.ZoomFactor = zoom;
    Redraw(*circuit, draw, false);
  }
};
using World = WorldOn<RasterSurface>;

// One click on the clock: propagation, every line recoloured, the cylinders
// move, then the next cycle's spring return and sensing.
void BM_TimeStep(benchmark::State& state) {
  World w;
  BeginCycle(*w.circuit, w.view);
  for (auto _ : state) TimeStep(*w.circuit, w.view);
}
BENCHMARK(BM_TimeStep)->Unit(benchmark::kMicrosecond);

// The same with the most timers, counters and flow controls (bench/full_circuit.h).
void BM_TimeStepTimedParts(benchmark::State& state) {
  World w(1.1f, BuildFullCircuitWithTimedParts);
  StartRun(*w.circuit, w.view);
  for (auto _ : state) TimeStep(*w.circuit, w.view);
}
BENCHMARK(BM_TimeStepTimedParts)->Unit(benchmark::kMicrosecond);

// The same with its parts named, and with a GRAFCET of 50 steps over them
// (bench/full_circuit.h): the chart's evolution first, its actions feeding
// pilots beside the control lines. Argument 0: the names alone, 1: the chart too.
void BM_TimeStepGrafcet(benchmark::State& state) {
  World w(1.1f, [](Circuit& c) {
    BuildFullCircuit(c);
    NameFullCircuit(c);
  });
  if (state.range(0)) AddLoopGrafcet(*w.circuit, 50);
  StartRun(*w.circuit, w.view);
  for (auto _ : state) TimeStep(*w.circuit, w.view);
}
BENCHMARK(BM_TimeStepGrafcet)->Arg(0)->Arg(1)->ArgName("chart")->Unit(benchmark::kMicrosecond);

// The same on the web page's bitmap (without its texts, which a time step
// does not draw), natively: the figure to hold against the browser's
// (scripts/bench-web).
void BM_TimeStepPlainBitmap(benchmark::State& state) {
  WorldOn<BitmapSurface> w;
  BeginCycle(*w.circuit, w.view);
  for (auto _ : state) TimeStep(*w.circuit, w.view);
}
BENCHMARK(BM_TimeStepPlainBitmap)->Unit(benchmark::kMicrosecond);

void BM_PropagateSignals(benchmark::State& state) {
  World w;
  for (auto _ : state) PropagateSignals(*w.circuit, w.view);
}
BENCHMARK(BM_PropagateSignals)->Unit(benchmark::kMicrosecond);

void BM_Redraw(benchmark::State& state) {
  World w(static_cast<float>(state.range(0)) / 10);
  for (auto _ : state) Redraw(*w.circuit, w.draw, false);
}
// Zoom 1.1 at start-up and 3.8, eight steps of the magnifier later.
BENCHMARK(BM_Redraw)->Arg(11)->Arg(38)->ArgName("zoom_x10")->Unit(benchmark::kMicrosecond);

void BM_SvgExport(benchmark::State& state) {
  World w;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string svg = SvgFileBytes(*w.circuit, "12:00:00");
    bytes = svg.size();
    benchmark::DoNotOptimize(svg.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SvgExport)->Unit(benchmark::kMicrosecond);

void BM_LoadParse(benchmark::State& state) {
  World w;
  const std::vector<std::uint8_t> file = SerializeCircuit(*w.circuit);
  auto loaded = std::make_unique<Circuit>();
  for (auto _ : state) {
    if (ParseCircuit(file, *loaded)) state.SkipWithError("the file was rejected");
    benchmark::DoNotOptimize(loaded.get());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LoadParse)->Unit(benchmark::kMicrosecond);

void BM_Serialize(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    const std::vector<std::uint8_t> file = SerializeCircuit(*w.circuit);
    benchmark::DoNotOptimize(file.data());
  }
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

// The whole save: a temporary file next to the target, written, flushed to
// disk and renamed over it.
void BM_SaveFile(benchmark::State& state) {
  World w;
  std::string pattern = (std::filesystem::temp_directory_path() / "vorn-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = pattern + "/full.vrn";
  for (auto _ : state)
    if (auto error = SaveCircuitFile(path, *w.circuit)) state.SkipWithError(error->c_str());
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

// The end of one change, with the history full so that the oldest step goes
// too, then its undo and redo: what a tool adds to each completed change and
// what one Ctrl+Z or Ctrl+Y costs before the redraw.
void BM_HistoryStep(benchmark::State& state) {
  World w;
  Circuit& c = *w.circuit;
  History history;
  history.Start(c);
  for (int i = 0; i < History::MaxSteps; ++i) {
    c.cylinder[1].x += 1;
    history.Record(c, ChangeKind::Move);
  }
  for (auto _ : state) {
    c.cylinder[1].x += 1;
    history.Record(c, ChangeKind::Move);
    history.Undo(c);
    history.Redo(c);
    benchmark::DoNotOptimize(&c);
  }
}
BENCHMARK(BM_HistoryStep)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vorn::bench

namespace {

// --save-full-circuit=PATH writes the benchmarks' circuit to a file and stops,
// so that other tools (vorn-cli run under a profiler) can work on it.
constexpr std::string_view SaveFlag = "--save-full-circuit=";

int SaveFullCircuit(const std::string& path) {
  auto c = std::make_unique<vorn::Circuit>();
  vorn::bench::BuildFullCircuit(*c);
  if (auto error = vorn::SaveCircuitFile(path, *c)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error->c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with(SaveFlag)) return SaveFullCircuit(std::string(arg.substr(SaveFlag.size())));
  }
  // Texts on the bitmap need the GUI application, which needs no display offscreen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
