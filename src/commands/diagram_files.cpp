#include "commands/diagram_files.h"

#include <cerrno>
#include <string>

#include "diagram/diagram_drawing.h"
#include "grafcet/chart_drawing.h"
#include "grafcet/chart_problems_of.h"
#include "model/circuit.h"
#include "model/file_io.h"

namespace vorn {

namespace {

using Encoder = std::function<std::optional<std::vector<std::uint8_t>>()>;

bool SaveDiagram(Host& host, const FileDialogSpec& dialog, const Encoder& bytesOf,
                 const char* failedText) {
  const std::optional<std::string> chosen = host.SaveFileDialog(dialog);
  if (!chosen) return false;
  const std::optional<std::vector<std::uint8_t>> bytes = bytesOf();
  if (!bytes && failedText) {
    host.MessageBox(failedText, "Vorn", MessageIcon::Error);
    return true;
  }
  const std::optional<std::string> error =
      bytes ? WriteFileAtomically(*chosen, *bytes) : std::optional(FileErrorText(ENOMEM));
  if (error) host.MessageBox(CannotCreateText(*chosen, *error), "Vorn", MessageIcon::Error);
  return true;
}

}  // namespace

bool SaveDiagramSvg(Host& host, const StepRecord& record, const DiagramLabels& labels) {
  const auto svg = [&] {
    const std::string text = DiagramSvgBytes(record, labels);
    return std::optional<std::vector<std::uint8_t>>(std::in_place, text.begin(), text.end());
  };
  return SaveDiagram(host, FileDialogSpec{"*.svg", "Fichier .SVG|*.svg", ""}, svg, nullptr);
}

bool SaveChartSvg(Host& host, const Circuit& c) {
  const auto svg = [&c] {
    const GrafcetProblems problems = ProblemsOf(c);
    const std::string text = GrafcetSvgBytes({&c.grafcet, &problems, nullptr});
    return std::optional<std::vector<std::uint8_t>>(std::in_place, text.begin(), text.end());
  };
  return SaveDiagram(host, FileDialogSpec{"*.svg", "Fichier .SVG|*.svg", ""}, svg, nullptr);
}

bool SaveDiagramPng(Host& host, const Encoder& encode, const char* failedText) {
  return SaveDiagram(host, FileDialogSpec{"*.png", "Fichier .PNG|*.png", ""}, encode, failedText);
}

}  // namespace vorn
