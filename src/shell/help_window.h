// "Aide de Vorn": a small window over the main one that lists the keys, the
// mouse buttons in each tool and in run mode, and the example lessons. It
// never takes the keys the main window answers: F1 or its close box closes it.
#pragma once

#include <QTextBrowser>

namespace vorn {

class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  // A tool window of `main`, which it stays above.
  explicit HelpWindow(QWidget* main);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vorn
