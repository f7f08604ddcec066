// diagram IN.vrn OUT.svg|OUT.png ACTION...: the actions of run, and the
// displacement-step diagram of the run, as the window draws it, written to
// OUT in the format its extension names.
#include <iostream>
#include <span>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "cli/run_actions.h"
#include "diagram/diagram_drawing.h"
#include "picture/diagram_picture.h"
#include "sim/step_record.h"

namespace vorn::cli {

int Diagram(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() < 3) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  const PictureFormat format = PictureFormatOf(out);
  if (format == PictureFormat::Unknown) {
    std::cerr << "vorn-cli diagram : « " << out << " » ne se termine ni par .svg ni par .png\n";
    return ExitUsage;
  }
  HeadlessRun run;
  const int ready = PrepareHeadlessRun(
      "diagram", in, std::span<const std::string>(operands->begin() + 2, operands->end()), run);
  if (ready != ExitOk) return ready;
  if (auto refusal = OutputRefusal(out)) return ReportCannotCreate(out, *refusal);

  StepRecorder recorder(run.ws->circuit);
  DriveHeadlessRun(run, &recorder);
  const StepRecord& record = recorder.Record();
  const DiagramLabels labels = LabelTracks(run.ws->circuit, record);
  if (format == PictureFormat::Svg) {
    const std::string bytes = DiagramSvgBytes(record, labels);
    return WriteExportFile(
        out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  const DrawingApplication app;  // the texts need it
  return WritePictureFile(out, DiagramPngBytes(record, labels));
}

}  // namespace vorn::cli
