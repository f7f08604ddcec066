#include "shell/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace vorn {

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // Body, piston and rod.
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0xF0, 0xF0, 0xF0));
    p.drawRect(QRectF(2, 9, 20, 12));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(11, 10, 2.5, 10));
    p.drawRect(QRectF(13, 14, 17, 2));
    // The two ports, the one under pressure in red.
    p.setPen(QPen(QColor(0xFF, 0, 0), 2));
    p.drawLine(QPointF(5, 21), QPointF(5, 29));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(19, 21), QPointF(19, 29));
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace vorn
