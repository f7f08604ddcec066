#include "picture/lesson_sheet.h"

#include <QBuffer>
#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "picture/abandoned_painting.h"
#include "picture/painter_sheet_surface.h"

namespace vorn {

namespace {

LessonSheetContent ContentOf(const LessonSheet& sheet) {
  LessonSheetContent content;
  content.circuit = sheet.circuit;
  content.blackAndWhite = sheet.blackAndWhite;
  content.title = SheetTitle(sheet).toStdString();
  if (sheet.date.isValid())
    content.date = CalendarDate{sheet.date.year(), sheet.date.month(), sheet.date.day()};
  content.record = sheet.record;
  content.diagramPlace = sheet.diagramPlace;
  content.grafcetProblems = sheet.grafcetProblems;
  return content;
}

}  // namespace

QString SheetTitle(const LessonSheet& sheet) {
  if (sheet.filePath.empty()) return QString::fromUtf8(UntitledSheetText);
  return QFile::decodeName(QByteArray::fromStdString(std::string(SheetFileName(sheet.filePath))));
}

QPageLayout LessonPageLayout(QPageSize::PageSizeId size) {
  return QPageLayout(QPageSize(size), QPageLayout::Landscape,
                     QMarginsF(SheetMarginMm, SheetMarginMm, SheetMarginMm, SheetMarginMm),
                     QPageLayout::Millimeter);
}

bool PaintLessonSheet(const LessonSheet& sheet, QPagedPaintDevice& device) {
  QPainter p;
  if (!p.begin(&device)) return false;
  const AbandonPaintingOnThrow abandon(p);
  p.setRenderHint(QPainter::Antialiasing);
  // The painter scales the sheet's pixels to the device's.
  const double unit = device.logicalDpiX() / SheetDpi;
  p.scale(unit, unit);
  PainterSheetSurface surface(p, device);
  DrawLessonSheet(ContentOf(sheet), SheetArea{device.width() / unit, device.height() / unit},
                  surface);
  return p.end();
}

std::optional<std::vector<std::uint8_t>> LessonSheetPdf(const LessonSheet& sheet,
                                                        const QPageLayout& layout) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(SheetPdfDpi);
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
