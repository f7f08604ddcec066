// The About box: the program's icon, name and date, and a text that the main
// window sets each time before showing it.
#pragma once

#include <QDialog>

class QLabel;

namespace vorn {

class AboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit AboutBox(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QLabel* TextLabel() const { return text_; }

 private:
  QLabel* text_ = nullptr;
};

}  // namespace vorn
