// The lesson sheet: a circuit on paper, as a teacher hands it out. One page
// of the chosen size, landscape: the circuit drawn in vector form by the full
// redraw, as large as the page allows and keeping its proportions, in colour
// or in black and white; a title block in the lower right corner with the
// file's name, the date and the lines "Nom :" and "Classe :" for the student
// to fill in. When a run was recorded, its phase diagram takes the right third
// of the page and the circuit the left two thirds, or the diagram has a
// second page of its own, or more when its tracks need them
// (diagram/sheet_diagram_layout.h says how the diagram is laid out). The
// same painting serves the printers, their preview and the PDF file.
#pragma once

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/sheet_diagram_layout.h"
#include "model/circuit.h"
#include "sim/step_record.h"

class QPagedPaintDevice;

namespace vorn {

inline constexpr const char* UntitledSheetText = "Sans titre";

struct LessonSheet {
  const Circuit* circuit = nullptr;
  bool blackAndWhite = false;
  // The circuit file's path, as the system's bytes, whose last part the
  // title block names; empty for a circuit that has no file.
  std::string filePath;
  QDate date;
  // The run whose phase diagram the sheet shows; null for none.
  const StepRecord* record = nullptr;
  DiagramPlace diagramPlace = DiagramPlace::BesideCircuit;
};

// The title the title block and the PDF's properties give the sheet.
QString SheetTitle(const LessonSheet& sheet);

// A page of `size` in landscape with margins of 10 mm, where a sheet starts.
QPageLayout LessonPageLayout(QPageSize::PageSizeId size = QPageSize::A4);

// Paints the sheet on `device`, the pages one after the other, each within
// the device's own page size and margins. False when no painter can begin
// on the device.
bool PaintLessonSheet(const LessonSheet& sheet, QPagedPaintDevice& device);

// The sheet as a PDF file's bytes, its texts kept as text; nothing when the
// file could not be made.
std::optional<std::vector<std::uint8_t>> LessonSheetPdf(const LessonSheet& sheet,
                                                        const QPageLayout& layout);

}  // namespace vorn
