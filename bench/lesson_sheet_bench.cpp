// The lesson sheet as a PDF file, as vorn-cli pdf and the print preview make
// it, of the full circuit after 500 clicks on the clock, with the diagram of
// that run beside the circuit or on its own page, and without a diagram: the
// painting and the PDF's encoding in memory (writing the file is the save's
// cost). Figures only; nothing here asserts a time.
#include <benchmark/benchmark.h>

#include <QDate>

#include "clicked_run.h"
#include "full_circuit.h"
#include "picture/lesson_sheet.h"

namespace vorn::bench {

namespace {

// args: the clicks on the clock (0: no diagram), the diagram on its own page.
void BM_LessonSheetPdf(benchmark::State& state) {
  const int steps = static_cast<int>(state.range(0));
  const ClickedRun run(BuildFullCircuit, {}, steps);
  LessonSheet sheet;
  sheet.circuit = &run.ws->circuit;
  sheet.filePath = "plein.vrn";
  sheet.date = QDate(2026, 12, 15);
  sheet.record = steps > 0 ? &run.recorder->Record() : nullptr;
  sheet.diagramPlace = state.range(1) ? DiagramPlace::OwnPage : DiagramPlace::BesideCircuit;
  const QPageLayout layout = LessonPageLayout();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto pdf = LessonSheetPdf(sheet, layout);
    if (!pdf) {
      state.SkipWithError("the sheet could not be made");
      break;
    }
    bytes = pdf->size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_LessonSheetPdf)
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({0, 0})
    ->ArgNames({"steps", "own_page"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vorn::bench
