// The lesson sheet on the desktop (sheet/lesson_sheet_layout.h lays it out):
// painted in vector form by a QPainter, so that the same painting serves the
// printers, their preview and the PDF file.
#pragma once

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagram/sheet_diagram_layout.h"
#include "grafcet/chart_problems.h"
#include "model/circuit.h"
#include "sheet/lesson_sheet_layout.h"
#include "sim/step_record.h"

class QPagedPaintDevice;

namespace vorn {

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
  // What is wrong with the texts of the circuit's GRAFCET; null for nothing.
  const GrafcetProblems* grafcetProblems = nullptr;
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
