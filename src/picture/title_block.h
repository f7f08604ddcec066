// The title block of a lesson sheet, in the lower right corner as on
// technical drawings: the sheet's title, the date, and the lines "Nom :" and
// "Classe :" left empty for the student.
#pragma once

#include <QDate>
#include <QRectF>
#include <QString>

class QPainter;

namespace vorn {

// Its size, in the sheet's pixels (a 96-dpi screen's).
inline constexpr double TitleBlockWidth = 360;
inline constexpr double TitleBlockHeight = 90;

// Paints it with its lower right corner at `corner`.
void PaintTitleBlock(QPainter& painter, QPointF corner, const QString& title, QDate date);

}  // namespace vorn
