// grafcet IN.vrn OUT.svg|OUT.png: the circuit's GRAFCET in the standard form,
// as its window draws it, written to OUT in the format its extension names.
#include <iostream>
#include <memory>
#include <span>

#include "cli/commands.h"
#include "cli/drawing_application.h"
#include "grafcet/chart_drawing.h"
#include "grafcet/chart_problems_of.h"
#include "picture/grafcet_picture.h"

namespace vorn::cli {

int Grafcet(Args args) {
  const auto operands = Operands(args);
  if (!operands || operands->size() != 2) return ExitUsage;
  const std::string& in = (*operands)[0];
  const std::string& out = (*operands)[1];
  const PictureFormat format = PictureFormatOf(out);
  if (format == PictureFormat::Unknown) {
    std::cerr << "vorn-cli grafcet : « " << out << " » ne se termine ni par .svg ni par .png\n";
    return ExitUsage;
  }
  auto circuit = std::make_unique<Circuit>();
  if (!LoadInput(in, *circuit)) return ExitFileError;
  if (circuit->grafcet.stepCount <= 0) {
    std::cerr << "vorn-cli grafcet : le circuit « " << in << " » n'a pas de GRAFCET\n";
    return ExitFileError;
  }
  if (auto refusal = OutputRefusal(out)) return ReportCannotCreate(out, *refusal);

  const GrafcetProblems problems = ProblemsOf(*circuit);
  const GrafcetPicture picture{&circuit->grafcet, &problems, nullptr};
  if (format == PictureFormat::Svg) {
    const std::string bytes = GrafcetSvgBytes(picture);
    return WriteExportFile(
        out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  }
  const DrawingApplication app;  // the texts need it
  return WritePictureFile(out, GrafcetPngBytes(picture));
}

}  // namespace vorn::cli
