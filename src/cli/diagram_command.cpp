// diagram IN.vrn OUT.svg|OUT.png ACTION...: the actions of run, and the
// displacement-step diagram of the run, as the window draws it, written to
// OUT in the format its extension names.
#include <algorithm>
#include <cctype>
#include <iostream>
#include <span>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "cli/run_actions.h"
#include "diagram/diagram_drawing.h"
#include "picture/diagram_picture.h"
#include "sim/step_record.h"

namespace vorn::cli {

namespace {

enum class Format { Svg, Png, Unknown };

Format FormatOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return Format::Unknown;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (ext == "svg") return Format::Svg;
  if (ext == "png") return Format::Png;
  return Format::Unknown;
}

}  // namespace

int Diagram(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() < 3) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  const Format format = FormatOf(out);
  if (format == Format::Unknown) {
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
  if (format == Format::Svg) {
    const std::string bytes = DiagramSvgBytes(record, labels);
    return WriteExportFile(
        out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  const DrawingApplication app;  // the texts need it
  return WritePictureFile(out, DiagramPngBytes(record, labels));
}

}  // namespace vorn::cli
