#include "shell/grafcet_window.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "commands/chart_picture.h"
#include "commands/shell_core.h"
#include "picture/raster_surface.h"
#include "shell/tool_window.h"

namespace vorn {

// The chart's picture at its natural size, inside the scrolled area.
class ChartArea : public QWidget {
 public:
  explicit ChartArea(GrafcetWindow& window) : QWidget(nullptr), window_(window) {
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(0, 0, window_.picture_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    window_.core_.ClickChart({at.x(), at.y()});
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    window_.core_.ClickChart({at.x(), at.y()});
    if (window_.core_.ChartEditor().Selection().kind != ChartHit::Kind::None)
      window_.RunCommand(ChartCommand::EditSelected);
  }
  // Tab and Shift+Tab move the selection, not the keyboard's focus.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (window_.EditorKey(key)) return true;
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return true;
    }
    return QWidget::event(event);
  }
  // The window hands the other keys to the main one.
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

 private:
  GrafcetWindow& window_;
};

GrafcetWindow::GrafcetWindow(ShellCore& core, const Circuit& circuit, QWidget* main)
    : QWidget(main), core_(core), circuit_(circuit) {
  MakeToolWindow(*this);
  setWindowTitle(QString::fromUtf8(GrafcetWindowTitle));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  // Two rows of buttons, so that the window fits beside the drawing on a
  // school PC's screen.
  auto* rows = new QGridLayout;
  rows->setSpacing(2);
  constexpr int PerRow = 4;
  for (const ChartButton& b : ChartButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setToolTip(QString::fromUtf8(b.meaning));
    // The keys stay with the chart.
    button->setFocusPolicy(Qt::NoFocus);
    const ChartCommand command = b.command;
    connect(button, &QPushButton::clicked, this,
            [this, command] { core_.RunChartCommand(command); });
    const int place = static_cast<int>(buttons_.size());
    rows->addWidget(button, place / PerRow, place % PerRow);
    buttons_.push_back(button);
  }
  rows->setColumnStretch(PerRow, 1);
  column->addLayout(rows);
  area_ = new ChartArea(*this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(area_);
  scroll_->setBackgroundRole(QPalette::Base);
  column->addWidget(scroll_, 1);
  resize(620, 560);
  Refresh();
}

QWidget* GrafcetWindow::ChartWidget() const {
  return area_;
}

void GrafcetWindow::Refresh() {
  const ChartView view = ViewOfChart(circuit_);
  RasterSurface surface(std::max(1, view.layout.width), std::max(1, view.layout.height));
  DrawChartPicture(surface, circuit_, view, core_.Running(), core_.ChartEditor().Selection());
  picture_ = surface.Image().copy();
  area_->resize(std::max(picture_.width(), 1), std::max(picture_.height(), 1));
  if (const std::optional<ChartBox> box =
          SelectionBox(view.layout, core_.ChartEditor().Selection()))
    scroll_->ensureVisible(box->x + box->width / 2, box->y + box->height / 2, box->width,
                           box->height);
  area_->update();
}

bool GrafcetWindow::EditorKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  std::optional<ChartKey> key;
  char letter = 0;
  switch (event->key()) {
    case Qt::Key_Tab:
      key = mods == Qt::ShiftModifier ? ChartKey::BackTab : ChartKey::Tab;
      break;
    case Qt::Key_Backtab:
      key = ChartKey::BackTab;
      break;
    case Qt::Key_Up:
      key = ChartKey::Up;
      break;
    case Qt::Key_Down:
      key = ChartKey::Down;
      break;
    case Qt::Key_Left:
      key = ChartKey::Left;
      break;
    case Qt::Key_Right:
      key = ChartKey::Right;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = ChartKey::Enter;
      break;
    case Qt::Key_Delete:
      key = ChartKey::Delete;
      break;
    default:
      if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) {
        key = ChartKey::Letter;
        letter = static_cast<char>('A' + (event->key() - Qt::Key_A));
      }
      break;
  }
  // The keys with Ctrl or Alt are the program's.
  if (!key || (mods & ~Qt::ShiftModifier) != 0) return false;
  if (key == ChartKey::Letter && mods != Qt::NoModifier) return false;
  const std::optional<ChartCommand> command = ChartCommandOfKey(*key, letter);
  if (!command) return false;
  RunCommand(*command);
  return true;
}

void GrafcetWindow::RunCommand(ChartCommand command) {
  core_.RunChartCommand(command);
  // A dialog or a message gives the keyboard back to the main window as it
  // closes: the next key of the editor is for the chart.
  if (isVisible()) {
    activateWindow();
    area_->setFocus();
  }
}

void GrafcetWindow::keyPressEvent(QKeyEvent* event) {
  if (EditorKey(event)) return;
  event->ignore();
  PassUnusedKey(*this, event);
}

}  // namespace vorn
