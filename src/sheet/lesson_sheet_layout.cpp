#include "sheet/lesson_sheet_layout.h"

#include <algorithm>
#include <cmath>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_drawing.h"
#include "diagram/diagram_labels.h"
#include "diagram/placed_rows_canvas.h"
#include "grafcet/chart_drawing.h"
#include "model/cp1252.h"
#include "render/draw_state.h"
#include "render/redraw.h"

namespace vorn {

namespace {

constexpr double Gap = 10;
// A circuit of a single symbol is not blown up to the page's size.
constexpr double MaxCircuitZoom = 8.0;
constexpr double MinCircuitZoom = 0.05;
// The caption's line, a little into the heading's row.
constexpr double CaptionTop = SheetHeadingHeight - 3;
constexpr SheetFont HeadingFont{13, true};
constexpr SheetFont CaptionFont{13, false};

double Fit(const SheetRect& size, const SheetRect& area) {
  return std::min(area.width / size.width, area.height / size.height);
}

// The circuit at the zoom that makes it fill `area`: the full redraw's
// figures, at a zoom as the magnifier gives one, rather than the screen's
// picture stretched, so that lines keep their width. Texts do not grow in
// proportion with the zoom, so the zoom that fits is found from the bounds
// at zoom 1 and corrected once; what is left is taken up by scaling the
// drawing, never up.
std::optional<CircuitOnSheet> PlaceCircuit(const SheetRect& area, const CircuitBounds& bounds) {
  const SheetRect atOne = bounds(1.0f);
  if (atOne.IsEmpty() || area.IsEmpty()) return std::nullopt;
  const auto limited = [](double zoom) {
    return static_cast<float>(std::clamp(zoom, MinCircuitZoom, MaxCircuitZoom));
  };
  float zoom = limited(Fit(atOne, area));
  zoom = limited(zoom * Fit(bounds(zoom), area));
  const SheetRect drawn = bounds(zoom);
  const double scale = std::min(1.0, Fit(drawn, area));
  return CircuitOnSheet{zoom, {area, area.Centre(), scale, drawn.Centre()}};
}

// The diagram's page `part` in `area`, under its heading and the caption the
// layout gives that page, at the layout's scale.
DiagramOnSheet PlaceDiagram(const SheetDiagramLayout& layout, std::size_t part,
                            const SheetRect& area) {
  const SheetDiagramPage& page = layout.pages[part];
  DiagramOnSheet out;
  out.part = part;
  out.heading = {{area.x, area.y, area.width, SheetHeadingHeight},
                 "Diagramme des phases",
                 HeadingFont,
                 SheetTextAlign::Top,
                 false};
  if (!page.caption.empty())
    out.caption = SheetText{{area.x, area.y + CaptionTop, area.width, SheetCaptionHeight},
                            Cp1252ToUtf8(page.caption),
                            CaptionFont,
                            SheetTextAlign::Top,
                            false};
  const SheetRect plot = area.Adjusted(0, layout.plotTop, 0, 0);
  out.placement = {{plot.x, plot.y, layout.view.width * layout.scale, page.height * layout.scale},
                   plot.TopLeft(),
                   layout.scale,
                   {0, 0}};
  return out;
}

// A page's frame and its title block in the lower right corner; `drawing`
// is given the room left above the title block, where the circuit and the
// diagram go.
SheetPage FramedPage(const LessonSheetContent& sheet, SheetArea room, SheetRect& drawing) {
  const SheetRect page{0, 0, room.width, room.height};
  const double half = SheetFrameWidth / 2;
  SheetPage out;
  out.frame = page.Adjusted(half, half, -half, -half);
  const SheetRect inside = page.Adjusted(Gap, Gap, -Gap, -Gap);
  out.titleBlock = LayOutTitleBlock(inside.BottomRight(), sheet.title, sheet.date);
  drawing = SheetRect::Between(inside.TopLeft(),
                               {inside.Right(), inside.Bottom() - TitleBlockHeight - Gap});
  return out;
}

// The circuit's two thirds of the room and the diagram's third beside it.
SheetRect CircuitBeside(const SheetRect& drawing) {
  const double split = drawing.x + drawing.width * 2 / 3;
  return SheetRect::Between(drawing.TopLeft(), {split - Gap / 2, drawing.Bottom()});
}
SheetRect DiagramBeside(const SheetRect& drawing) {
  const double split = drawing.x + drawing.width * 2 / 3;
  return SheetRect::Between({split + Gap / 2, drawing.y}, drawing.BottomRight());
}

SheetArea AreaOf(const SheetRect& r) {
  return {r.width, r.height};
}

void DrawCircuitOnSheet(const LessonSheetContent& sheet, const CircuitOnSheet& circuit,
                        SheetSurface& surface) {
  Surface& drawing =
      surface.BeginDrawing(circuit.placement, DrawingWidth, DrawingHeight, sheet.blackAndWhite);
  DrawState d;
  d.DrawSurface = &drawing;
  d.ZoomFactor = circuit.zoom;
  DrawCircuit(*sheet.circuit, d, sheet.blackAndWhite);
  surface.EndDrawing();
}

void DrawDiagramOnSheet(const LessonSheetContent& sheet, const SheetDiagramLayout& layout,
                        const DiagramOnSheet& diagram, SheetSurface& surface) {
  surface.Write(diagram.heading);
  if (diagram.caption) surface.Write(*diagram.caption);
  const SheetDiagramPage& page = layout.pages[diagram.part];
  Surface& drawing =
      surface.BeginDrawing(diagram.placement, layout.view.width, page.height, sheet.blackAndWhite);
  SurfaceCanvas canvas(drawing);
  PlacedRowsCanvas placed(canvas, page.rows);
  DrawDiagram(placed, *sheet.record, LabelTracks(*sheet.circuit, *sheet.record), layout.view);
  surface.EndDrawing();
}

void DrawChartOnSheet(const LessonSheetContent& sheet, const GrafcetLayout& chart,
                      const ChartOnSheet& band, SheetSurface& surface) {
  surface.Write(band.heading);
  Surface& drawing =
      surface.BeginDrawing(band.placement, chart.width, chart.height, sheet.blackAndWhite);
  DrawGrafcet(drawing, {0, 0}, {&sheet.circuit->grafcet, sheet.grafcetProblems, nullptr}, chart);
  surface.EndDrawing();
}

bool HasChart(const LessonSheetContent& sheet) {
  return sheet.circuit && sheet.circuit->grafcet.stepCount > 0;
}

// The room left to the circuit on the first page, with the chart beside
// it when it fits there, or its pages to come.
SheetRect PlaceChart(const LessonSheetLayout& out, const SheetRect& drawing, SheetPage& first,
                     std::vector<ChartOnSheet>& ownPages) {
  if (!out.chart) return drawing;
  if (auto beside = PlaceChartBeside(*out.chart, drawing)) {
    first.chart = beside->chart;
    return beside->circuitArea;
  }
  ownPages = PlaceChartOnPages(*out.chart, drawing);
  return drawing;
}

void AddChartPages(const LessonSheetContent& sheet, SheetArea room,
                   const std::vector<ChartOnSheet>& bands, LessonSheetLayout& out) {
  for (const ChartOnSheet& band : bands) {
    SheetRect drawing;
    SheetPage page = FramedPage(sheet, room, drawing);
    page.chart = band;
    out.pages.push_back(std::move(page));
  }
}

struct PaperFigures {
  double widthPoints, heightPoints;
  double widthMm, heightMm;
};

PaperFigures FiguresOf(Paper paper) {
  switch (paper) {
    case Paper::A3:
      return {1191, 842, 420, 297};
    case Paper::Letter:
      return {792, 612, 279.4, 215.9};
    case Paper::A4:
      break;
  }
  return {842, 595, 297, 210};
}

// Points in whole dots of the PDF file.
double Dots(double points) {
  return std::round(points * SheetPdfDpi / 72);
}

}  // namespace

std::string_view SheetFileName(std::string_view path) {
  if (path.empty()) return UntitledSheetText;
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

LessonSheetLayout LayOutLessonSheet(const LessonSheetContent& sheet, SheetArea room,
                                    const CircuitBounds& circuitBounds) {
  LessonSheetLayout out;
  SheetRect drawing;
  SheetPage first = FramedPage(sheet, room, drawing);
  if (HasChart(sheet))
    out.chart = LayOutGrafcet(sheet.circuit->grafcet,
                              sheet.grafcetProblems ? *sheet.grafcetProblems : GrafcetProblems{});
  std::vector<ChartOnSheet> chartPages;
  if (!sheet.record) {
    first.circuit = PlaceCircuit(PlaceChart(out, drawing, first, chartPages), circuitBounds);
    out.pages.push_back(std::move(first));
    AddChartPages(sheet, room, chartPages, out);
    return out;
  }
  const SheetDiagramLayout& diagram = out.diagram.emplace(
      LayOutSheetDiagram(sheet.record->Steps(), TrackRowsOf(*sheet.record), sheet.diagramPlace,
                         AreaOf(DiagramBeside(drawing)), AreaOf(drawing)));
  if (diagram.place == DiagramPlace::BesideCircuit) {
    first.circuit = PlaceCircuit(CircuitBeside(drawing), circuitBounds);
    first.diagram = PlaceDiagram(diagram, 0, DiagramBeside(drawing));
    out.pages.push_back(std::move(first));
    if (out.chart) AddChartPages(sheet, room, PlaceChartOnPages(*out.chart, drawing), out);
    return out;
  }
  first.circuit = PlaceCircuit(PlaceChart(out, drawing, first, chartPages), circuitBounds);
  out.pages.push_back(std::move(first));
  AddChartPages(sheet, room, chartPages, out);
  for (std::size_t k = 0; k < diagram.pages.size(); ++k) {
    SheetPage page = FramedPage(sheet, room, drawing);
    page.diagram = PlaceDiagram(diagram, k, drawing);
    out.pages.push_back(std::move(page));
  }
  return out;
}

void DrawLessonSheet(const LessonSheetContent& sheet, const LessonSheetLayout& layout,
                     SheetSurface& surface) {
  for (std::size_t k = 0; k < layout.pages.size(); ++k) {
    const SheetPage& page = layout.pages[k];
    if (k > 0) surface.NewPage();
    surface.StrokeRect(page.frame, SheetFrameWidth);
    DrawTitleBlock(page.titleBlock, surface);
    if (page.circuit) DrawCircuitOnSheet(sheet, *page.circuit, surface);
    if (page.chart && layout.chart) DrawChartOnSheet(sheet, *layout.chart, *page.chart, surface);
    if (page.diagram && layout.diagram)
      DrawDiagramOnSheet(sheet, *layout.diagram, *page.diagram, surface);
  }
}

void DrawLessonSheet(const LessonSheetContent& sheet, SheetArea page, SheetSurface& surface) {
  const CircuitBounds measure = [&](float zoom) {
    return surface.DrawnBounds(DrawingWidth, DrawingHeight, sheet.blackAndWhite, [&](Surface& s) {
      DrawState d;
      d.DrawSurface = &s;
      d.ZoomFactor = zoom;
      DrawCircuit(*sheet.circuit, d, sheet.blackAndWhite);
    });
  };
  DrawLessonSheet(sheet, LayOutLessonSheet(sheet, page, measure), surface);
}

SheetArea PaperRoom(Paper paper) {
  const PaperFigures f = FiguresOf(paper);
  constexpr double dotsPerPixel = SheetPdfDpi / SheetDpi;
  const double margins = 2 * Dots(28);
  return {(Dots(f.widthPoints) - margins) / dotsPerPixel,
          (Dots(f.heightPoints) - margins) / dotsPerPixel};
}

SheetArea PaperRoomMm(Paper paper) {
  const PaperFigures f = FiguresOf(paper);
  return {f.widthMm - 2 * SheetMarginMm, f.heightMm - 2 * SheetMarginMm};
}

}  // namespace vorn
