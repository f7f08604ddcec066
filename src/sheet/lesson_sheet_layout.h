// The lesson sheet: a circuit on paper, as a teacher hands it out. Pages of
// one size, landscape: the circuit drawn in vector form by the full redraw,
// as large as the page allows and keeping its proportions, in colour or in
// black and white; a title block in the lower right corner with the file's
// name, the date and the lines "Nom :" and "Classe :" for the student to
// fill in. When a run was recorded, its phase diagram takes the right third
// of the page and the circuit the left two thirds, or the diagram has a
// second page of its own, or more when its tracks need them
// (diagram/sheet_diagram_layout.h says how the diagram is laid out). A
// circuit with a GRAFCET has it beside the circuit when there is room (and
// no diagram there), else on pages of its own after the circuit's
// (sheet/sheet_chart_layout.h); a circuit without one has the sheet it
// always had. The
// sheet is laid out here, once, for every platform, and drawn on a
// SheetSurface: the desktop's printers, preview and PDF file, the web page's
// SVG pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/sheet_diagram_layout.h"
#include "grafcet/chart_layout.h"
#include "grafcet/chart_problems.h"
#include "model/circuit.h"
#include "sheet/sheet_chart_layout.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_surface.h"
#include "sheet/title_block.h"
#include "sim/step_record.h"

namespace vorn {

inline constexpr const char* UntitledSheetText = "Sans titre";

// The sheet is laid out in the pixels of a 96-dpi screen, the drawing's own,
// so that a pen of one pixel is as thin on paper as on the screen.
inline constexpr double SheetDpi = 96;

// What a sheet shows.
struct LessonSheetContent {
  const Circuit* circuit = nullptr;
  bool blackAndWhite = false;
  // UTF-8: the circuit file's name, or UntitledSheetText.
  std::string title = UntitledSheetText;
  std::optional<CalendarDate> date;
  // The run whose phase diagram the sheet shows; null for none.
  const StepRecord* record = nullptr;
  DiagramPlace diagramPlace = DiagramPlace::BesideCircuit;
  // What is wrong with the texts of the circuit's GRAFCET; null for nothing.
  const GrafcetProblems* grafcetProblems = nullptr;
};

// The sheet's title for the circuit file at `path`: its last part, or
// UntitledSheetText for a circuit that has no file.
std::string_view SheetFileName(std::string_view path);

// The frame round each page is this wide.
inline constexpr double SheetFrameWidth = 1.5;

// The circuit on a page: the zoom the full redraw draws it at, and where
// that drawing goes.
struct CircuitOnSheet {
  float zoom = 1;
  DrawingPlacement placement;
};

// A part of the phase diagram on a page: which of the diagram's pages, its
// heading, the caption under it when it has one, and where its picture goes.
struct DiagramOnSheet {
  std::size_t part = 0;
  SheetText heading;
  std::optional<SheetText> caption;
  DrawingPlacement placement;
};

struct SheetPage {
  SheetRect frame;
  TitleBlock titleBlock;
  // None for an empty circuit.
  std::optional<CircuitOnSheet> circuit;
  std::optional<DiagramOnSheet> diagram;
  std::optional<ChartOnSheet> chart;  // a band of the GRAFCET
};

struct LessonSheetLayout {
  std::vector<SheetPage> pages;
  // The diagram's layout, when the sheet has a run.
  std::optional<SheetDiagramLayout> diagram;
  // The GRAFCET's layout, when the circuit has one.
  std::optional<GrafcetLayout> chart;
};

// The bounds of the circuit drawn by the full redraw at a zoom, in the
// drawing's pixels; empty when nothing is drawn.
using CircuitBounds = std::function<SheetRect(float zoom)>;

// The sheet on pages whose room inside their margins is `page`.
LessonSheetLayout LayOutLessonSheet(const LessonSheetContent& sheet, SheetArea page,
                                    const CircuitBounds& circuitBounds);

void DrawLessonSheet(const LessonSheetContent& sheet, const LessonSheetLayout& layout,
                     SheetSurface& surface);
// Laid out with the surface's own measure of the circuit, then drawn.
void DrawLessonSheet(const LessonSheetContent& sheet, SheetArea page, SheetSurface& surface);

// The papers the sheet is printed on, in landscape.
enum class Paper : std::uint8_t { A4, A3, Letter };

// The room a PDF file of the sheet gives a page of `paper`: the paper in
// whole points, less margins of 10 mm, which the file keeps as whole points
// (28), at the file's 1200 dots per inch in whole dots.
SheetArea PaperRoom(Paper paper);
// The same room in millimetres: the paper less margins of 10 mm.
SheetArea PaperRoomMm(Paper paper);
inline constexpr double SheetMarginMm = 10;
// The PDF file's resolution: positions on paper to a few hundredths of a
// millimetre.
inline constexpr int SheetPdfDpi = 1200;

}  // namespace vorn
