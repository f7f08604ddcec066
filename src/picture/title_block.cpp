/*
 * Paints a ruled block of three rows up and left from the given corner, then writes its texts.
 * Each rectangle is derived from the one before, down to the two cells of the bottom row, so
 * ruling and texts share their edges. The text helper measures with the painter's current font, so
 * the font is set before the texts that use it.
 */
#include "picture/title_block.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace vorn {

namespace {

constexpr double RowHeight = 26;
// The row the student writes in is taller.
constexpr double NameRowHeight = TitleBlockHeight - 2 * RowHeight;
constexpr double Padding = 6;
constexpr int TextPixels = 13;
constexpr int TitlePixels = 15;

QFont BlockFont(int pixels, bool bold) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void Write(QPainter& p, const QRectF& cell, const QString& text, Qt::Alignment vertical) {
  // Half the padding above and below leaves 20 of a 26-pixel row for the text, enough for the
  // 15-pixel title.
  const QRectF inside = cell.adjusted(Padding, Padding / 2, -Padding, -Padding / 2);
  // A text wider than the cell loses its middle, so its start and end stay readable.
  const QString shown = QFontMetricsF(p.font()).elidedText(text, Qt::ElideMiddle, inside.width());
  p.drawText(inside, Qt::AlignLeft | vertical, shown);
}

}  // namespace

void PaintTitleBlock(QPainter& p, QPointF corner, const QString& title, QDate date) {
  const QRectF block(corner - QPointF(TitleBlockWidth, TitleBlockHeight),
                     QSizeF(TitleBlockWidth, TitleBlockHeight));
  const QRectF titleRow(block.topLeft(), QSizeF(block.width(), RowHeight));
  const QRectF dateRow = titleRow.translated(0, RowHeight);
  const QRectF nameRow(dateRow.bottomLeft(), QSizeF(block.width(), NameRowHeight));
  // Of the 360 pixels, the left cell gets 216 and the right one 144.
  const double split = block.left() + block.width() * 0.6;
  const QRectF name(nameRow.topLeft(), QPointF(split, nameRow.bottom()));
  const QRectF form(QPointF(split, nameRow.top()), nameRow.bottomRight());

  p.save();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(block);
  p.drawLine(dateRow.topLeft(), dateRow.topRight());
  p.drawLine(nameRow.topLeft(), nameRow.topRight());
  p.drawLine(form.topLeft(), form.bottomLeft());

  p.setFont(BlockFont(TitlePixels, true));
  Write(p, titleRow, title, Qt::AlignVCenter);
  p.setFont(BlockFont(TextPixels, false));
  Write(p, dateRow, QStringLiteral("Date : ") + date.toString(QStringLiteral("dd/MM/yyyy")),
        Qt::AlignVCenter);
  Write(p, name, QStringLiteral("Nom :"), Qt::AlignTop);
  Write(p, form, QStringLiteral("Classe :"), Qt::AlignTop);
  p.restore();
}

}  // namespace vorn
