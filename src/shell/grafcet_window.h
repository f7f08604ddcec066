// "GRAFCET": the circuit's GRAFCET in a tool window of the main one, above it
// and beside the drawing, drawn in the standard form and scrolled when larger
// than the window, its red problems as the drawing shows them and, during a
// run, the tokens of the active steps. Its buttons and keys are the shared
// editor's (commands/grafcet_commands.h); the other keys go to the main window.
#pragma once

#include <QImage>
#include <QWidget>
#include <vector>

#include "commands/grafcet_commands.h"

class QPushButton;
class QScrollArea;

namespace vorn {

class ShellCore;
struct Circuit;
class ChartArea;

class GrafcetWindow : public QWidget {
  Q_OBJECT

 public:
  // A tool window of `main`, showing the chart of `circuit`.
  GrafcetWindow(ShellCore& core, const Circuit& circuit, QWidget* main);

  // Draws the chart again as it is now.
  void Refresh();
  // What the window painted last, without the window's frame: the chart
  // with its selection and its tokens.
  const QImage& Picture() const { return picture_; }
  // The widget the chart is painted on, where clicks select.
  QWidget* ChartWidget() const;
  // The editor's buttons, in the order of ChartButtons.
  const std::vector<QPushButton*>& Buttons() const { return buttons_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class ChartArea;
  // A key of the editor, run here; false for a key that is not its.
  bool EditorKey(QKeyEvent* event);
  // A command of the editor, after which the keyboard stays with the chart.
  void RunCommand(ChartCommand command);

  ShellCore& core_;
  const Circuit& circuit_;
  QImage picture_;
  ChartArea* area_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<QPushButton*> buttons_;
};

}  // namespace vorn
