/*
 * Builds a small modal dialog of fixed size whose widgets are placed by pixel coordinates, not by
 * a layout. The constructor makes them all, and Qt's parent ownership frees them with the box;
 * SetText later changes only the label kept in text_.
 */
#include "shell/about_box.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "shell/app_icon.h"

namespace vorn {

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("A propos"));
  setModal(true);
  setFixedSize(129, 118);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The labels' coordinates are relative to this panel: the text ends at 6 + 111 = 117 of 121
  // across and 38 + 44 = 82 of 84 down, inside the sunken edge.
  panel->setGeometry(4, 4, 121, 84);

  auto* icon = new QLabel(panel);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  icon->setGeometry(6, 6, 32, 32);

  auto* productName = new QLabel(QStringLiteral("Vorn"), panel);
  productName->setObjectName(QStringLiteral("ProductName"));
  QFont bold = productName->font();
  bold.setBold(true);
  productName->setFont(bold);
  productName->setGeometry(46, 6, 70, 14);

  auto* date = new QLabel(QStringLiteral("18/10/08"), panel);
  date->setGeometry(46, 22, 70, 14);

  auto* version = new QLabel(panel);
  version->setObjectName(QStringLiteral("Version"));
  version->setGeometry(46, 38, 70, 1);

  text_ = new QLabel(panel);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont small = text_->font();
  // Scaled from the label's own font, so a 10-point font gives 7.2 points.
  small.setPointSizeF(small.pointSizeF() * 0.72);
  text_->setFont(small);
  text_->setGeometry(6, 38, 111, 44);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  ok->setGeometry(27, 91, 75, 24);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::SetText(const QString& text) {
  text_->setText(text);
}

}  // namespace vorn
