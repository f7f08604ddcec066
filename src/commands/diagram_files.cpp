#include "commands/diagram_files.h"

#include <cerrno>
#include <string>

#include "diagram/diagram_drawing.h"
#include "model/file_io.h"

namespace vorn {

namespace {

bool SaveDiagram(Host& host, const FileDialogSpec& dialog,
                 const std::function<std::optional<std::vector<std::uint8_t>>()>& bytesOf) {
  const std::optional<std::string> chosen = host.SaveFileDialog(dialog);
  if (!chosen) return false;
  const std::optional<std::vector<std::uint8_t>> bytes = bytesOf();
  const std::optional<std::string> error =
      bytes ? WriteFileAtomically(*chosen, *bytes) : std::optional(FileErrorText(ENOMEM));
  if (error) host.MessageBox(CannotCreateText(*chosen, *error), "Vorn", MessageIcon::Error);
  return true;
}

}  // namespace

bool SaveDiagramSvg(Host& host, const StepRecord& record, const DiagramLabels& labels) {
  return SaveDiagram(host, FileDialogSpec{"*.svg", "Fichier .SVG|*.svg", ""}, [&] {
    const std::string text = DiagramSvgBytes(record, labels);
    return std::optional<std::vector<std::uint8_t>>(std::in_place, text.begin(), text.end());
  });
}

bool SaveDiagramPng(Host& host,
                    const std::function<std::optional<std::vector<std::uint8_t>>()>& encode) {
  return SaveDiagram(host, FileDialogSpec{"*.png", "Fichier .PNG|*.png", ""}, encode);
}

}  // namespace vorn
