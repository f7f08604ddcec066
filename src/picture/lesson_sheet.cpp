#include "picture/lesson_sheet.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_drawing.h"
#include "diagram/diagram_labels.h"
#include "diagram/placed_rows_canvas.h"
#include "diagram/sheet_diagram_layout.h"
#include "model/cp1252.h"
#include "picture/abandoned_painting.h"
#include "picture/painter_surface.h"
#include "picture/title_block.h"
#include "render/draw_state.h"
#include "render/redraw.h"

namespace vorn {

namespace {

// The sheet is laid out in the pixels of a 96-dpi screen, the drawing's own,
// so that a pen of one pixel is as thin on paper as on the screen; the
// painter scales them to the device.
constexpr double SheetDpi = 96;
constexpr double Gap = 10;
constexpr double FrameWidth = 1.5;
// A circuit of a single symbol is not blown up to the page's size.
constexpr float MaxCircuitZoom = 8.0f;
// The caption's line, a little into the heading's row.
constexpr double CaptionTop = SheetHeadingHeight - 3;
// The PDF's resolution: positions on paper to a few hundredths of a millimetre.
constexpr int PdfDpi = 1200;

// The bounds of the circuit drawn at `zoom`.
QRectF CircuitBounds(const Circuit& c, float zoom, bool blackAndWhite) {
  PainterSurface measure(nullptr, DrawingWidth, DrawingHeight, blackAndWhite);
  DrawState d;
  d.DrawSurface = &measure;
  d.ZoomFactor = zoom;
  DrawCircuit(c, d, blackAndWhite);
  return measure.DrawnBounds();
}

double Fit(const QSizeF& size, const QRectF& area) {
  return std::min(area.width() / size.width(), area.height() / size.height());
}

// The circuit at the zoom that makes it fill `area`: the full redraw's
// figures, at a zoom as the magnifier gives one, rather than the screen's
// picture stretched, so that lines keep their width. Texts do not grow in
// proportion with the zoom, so the zoom that fits is found from the bounds
// at zoom 1 and corrected once; what is left is taken up by the painter.
void PaintCircuit(QPainter& p, const LessonSheet& sheet, const QRectF& area) {
  const Circuit& c = *sheet.circuit;
  const bool bw = sheet.blackAndWhite;
  const QRectF atOne = CircuitBounds(c, 1.0f, bw);
  if (atOne.isEmpty() || area.isEmpty()) return;
  auto limited = [](double zoom) {
    return static_cast<float>(std::clamp(zoom, 0.05, static_cast<double>(MaxCircuitZoom)));
  };
  float zoom = limited(Fit(atOne.size(), area));
  zoom = limited(zoom * Fit(CircuitBounds(c, zoom, bw).size(), area));
  const QRectF bounds = CircuitBounds(c, zoom, bw);
  const double scale = std::min(1.0, Fit(bounds.size(), area));

  p.save();
  p.setClipRect(area);
  p.translate(area.center());
  p.scale(scale, scale);
  p.translate(-bounds.center());
  PainterSurface surface(&p, DrawingWidth, DrawingHeight, bw);
  DrawState d;
  d.DrawSurface = &surface;
  d.ZoomFactor = zoom;
  DrawCircuit(c, d, bw);
  p.restore();
}

QFont HeadingFont(bool bold) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(13);
  font.setBold(bold);
  return font;
}

// The diagram's share of the page `index` of the diagram's pages under its
// heading and the caption the layout gives that page, at the layout's scale.
void PaintDiagram(QPainter& p, const LessonSheet& sheet, const SheetDiagramLayout& layout,
                  std::size_t index, const QRectF& area) {
  const StepRecord& record = *sheet.record;
  const SheetDiagramPage& page = layout.pages[index];
  p.save();
  p.setFont(HeadingFont(true));
  p.setPen(Qt::black);
  p.drawText(QRectF(area.topLeft(), QSizeF(area.width(), SheetHeadingHeight)),
             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Diagramme des phases"));
  if (!page.caption.empty()) {
    p.setFont(HeadingFont(false));
    p.drawText(
        QRectF(area.topLeft() + QPointF(0, CaptionTop), QSizeF(area.width(), SheetCaptionHeight)),
        Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(Cp1252ToUtf8(page.caption)));
  }
  const QRectF plot = area.adjusted(0, layout.plotTop, 0, 0);

  const DiagramView& view = layout.view;
  p.translate(plot.topLeft());
  p.scale(layout.scale, layout.scale);
  p.setClipRect(QRectF(0, 0, view.width, page.height));
  PainterSurface surface(&p, view.width, page.height, sheet.blackAndWhite);
  SurfaceCanvas canvas(surface);
  PlacedRowsCanvas placed(canvas, page.rows);
  DrawDiagram(placed, record, LabelTracks(*sheet.circuit, record), view);
  p.restore();
}

// The frame of a page and its title block in the lower right corner; the
// room left above the title block, where the circuit and the diagram go.
QRectF PaintFrame(QPainter& p, const LessonSheet& sheet, const QRectF& page) {
  p.save();
  p.setPen(QPen(Qt::black, FrameWidth));
  p.setBrush(Qt::NoBrush);
  const double half = FrameWidth / 2;
  p.drawRect(page.adjusted(half, half, -half, -half));
  p.restore();

  const QRectF inside = page.adjusted(Gap, Gap, -Gap, -Gap);
  PaintTitleBlock(p, inside.bottomRight(), SheetTitle(sheet), sheet.date);
  return QRectF(inside.topLeft(),
                QPointF(inside.right(), inside.bottom() - TitleBlockHeight - Gap));
}

// The circuit's two thirds of the room and the diagram's third beside it.
QRectF CircuitBeside(const QRectF& drawing) {
  const double split = drawing.left() + drawing.width() * 2 / 3;
  return QRectF(drawing.topLeft(), QPointF(split - Gap / 2, drawing.bottom()));
}
QRectF DiagramBeside(const QRectF& drawing) {
  const double split = drawing.left() + drawing.width() * 2 / 3;
  return QRectF(QPointF(split + Gap / 2, drawing.top()), drawing.bottomRight());
}

SheetArea AreaOf(const QRectF& area) {
  return {area.width(), area.height()};
}

}  // namespace

QString SheetTitle(const LessonSheet& sheet) {
  const std::string& path = sheet.filePath;
  if (path.empty()) return QString::fromUtf8(UntitledSheetText);
  const std::size_t slash = path.rfind('/');
  return QFile::decodeName(
      QByteArray::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1)));
}

QPageLayout LessonPageLayout(QPageSize::PageSizeId size) {
  return QPageLayout(QPageSize(size), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

bool PaintLessonSheet(const LessonSheet& sheet, QPagedPaintDevice& device) {
  QPainter p;
  if (!p.begin(&device)) return false;
  const AbandonPaintingOnThrow abandon(p);
  p.setRenderHint(QPainter::Antialiasing);
  const double unit = device.logicalDpiX() / SheetDpi;
  p.scale(unit, unit);
  const QRectF page(0, 0, device.width() / unit, device.height() / unit);
  const QRectF drawing = PaintFrame(p, sheet, page);
  if (!sheet.record) {
    PaintCircuit(p, sheet, drawing);
    return p.end();
  }
  const SheetDiagramLayout layout =
      LayOutSheetDiagram(sheet.record->Steps(), TrackRowsOf(*sheet.record), sheet.diagramPlace,
                         AreaOf(DiagramBeside(drawing)), AreaOf(drawing));
  if (layout.place == DiagramPlace::BesideCircuit) {
    PaintCircuit(p, sheet, CircuitBeside(drawing));
    PaintDiagram(p, sheet, layout, 0, DiagramBeside(drawing));
    return p.end();
  }
  PaintCircuit(p, sheet, drawing);
  for (std::size_t k = 0; k < layout.pages.size(); ++k) {
    device.newPage();
    PaintDiagram(p, sheet, layout, k, PaintFrame(p, sheet, page));
  }
  return p.end();
}

std::optional<std::vector<std::uint8_t>> LessonSheetPdf(const LessonSheet& sheet,
                                                        const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfDpi);
    writer.setPageLayout(layout);
    writer.setTitle(SheetTitle(sheet));
    writer.setCreator(QStringLiteral("Vorn"));
    if (!PaintLessonSheet(sheet, writer)) return std::nullopt;
  }
  const QByteArray& bytes = buffer.data();
  if (bytes.isEmpty()) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace vorn
