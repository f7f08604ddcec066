/*
 * Paints the lesson sheet whenever Qt's preview dialog asks for it, and tests an image for any
 * pixel that is not grey.
 */
#include "shell/sheet_preview.h"

#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "picture/lesson_sheet.h"

namespace vorn {

void ShowSheetPreview(const LessonSheet& sheet, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(LessonPageLayout());
  printer.setColorMode(sheet.blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
  printer.setDocName(SheetTitle(sheet));
  printer.setCreator(QStringLiteral("Vorn"));
  QPrintPreviewDialog dialog(&printer, parent);
  // Emitted again when the user changes the page setup; capturing `sheet` by reference holds
  // because exec() blocks until closing.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&sheet](QPrinter* target) { PaintLessonSheet(sheet, *target); });
  dialog.exec();
}

bool ShowsColour(const QImage& drawing) {
  // The cast to QRgb below needs 32-bit pixels.
  const QImage pixels = drawing.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb p = row[x];
      // Grey has equal channels: (90, 90, 90) passes, (90, 90, 91) counts as colour.
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return true;
    }
  }
  return false;
}

}  // namespace vorn
