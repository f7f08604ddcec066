// pdf IN.vrn OUT.pdf [--bw] [--page A4|A3|Letter] [--diagram-page] [ACTION...]:
// the lesson sheet of IN as a PDF file. With actions, the run of "run" first,
// and its phase diagram on the sheet.
#include <QDate>
#include <iostream>
#include <optional>
#include <span>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "cli/run_actions.h"
#include "grafcet/chart_problems_of.h"
#include "picture/lesson_sheet.h"
#include "sim/step_record.h"

namespace vorn::cli {

namespace {

struct PdfOptions {
  bool blackAndWhite = false;
  QPageSize::PageSizeId page = QPageSize::A4;
  DiagramPlace diagramPlace = DiagramPlace::BesideCircuit;
};

std::optional<QPageSize::PageSizeId> PageNamed(std::string_view name) {
  if (name == "A4") return QPageSize::A4;
  if (name == "A3") return QPageSize::A3;
  if (name == "Letter") return QPageSize::Letter;
  return std::nullopt;
}

// Reads --page's value at a[i + 1], moving i on to it; a missing or unknown
// size is said on standard error.
bool ReadPage(Args a, std::size_t& i, QPageSize::PageSizeId& page) {
  if (++i >= a.size()) {
    std::cerr << "vorn-cli pdf : --page demande une valeur\n";
    return false;
  }
  const std::optional<QPageSize::PageSizeId> named = PageNamed(a[i]);
  if (!named) {
    std::cerr << "vorn-cli pdf : format de page invalide « " << a[i] << " » (A4, A3 ou Letter)\n";
    return false;
  }
  page = *named;
  return true;
}

}  // namespace

int Pdf(Args args) {
  PdfOptions options;
  const auto operands = Operands(args, [&options](Args a, std::size_t& i) {
    if (a[i] == "--bw") {
      options.blackAndWhite = true;
      return true;
    }
    if (a[i] == "--diagram-page") {
      options.diagramPlace = DiagramPlace::OwnPage;
      return true;
    }
    return a[i] == "--page" && ReadPage(a, i, options.page);
  });
  if (!operands || operands->size() < 2) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  const std::span<const std::string> actions(operands->begin() + 2, operands->end());
  HeadlessRun run;
  const int ready = PrepareHeadlessRun("pdf", in, actions, run);
  if (ready != ExitOk) return ready;
  if (auto refusal = OutputRefusal(out)) return ReportCannotCreate(out, *refusal);

  std::optional<StepRecorder> recorder;
  if (!actions.empty()) {
    recorder.emplace(run.ws->circuit);
    DriveHeadlessRun(run, &*recorder);
  }
  LessonSheet sheet;
  sheet.circuit = &run.ws->circuit;
  sheet.blackAndWhite = options.blackAndWhite;
  sheet.filePath = in;
  sheet.date = QDate::currentDate();
  sheet.record = recorder ? &recorder->Record() : nullptr;
  sheet.diagramPlace = options.diagramPlace;
  const GrafcetProblems problems = ProblemsOf(run.ws->circuit);
  sheet.grafcetProblems = &problems;
  const DrawingApplication app;  // the texts need it
  return WritePictureFile(out, LessonSheetPdf(sheet, LessonPageLayout(options.page)));
}

}  // namespace vorn::cli
