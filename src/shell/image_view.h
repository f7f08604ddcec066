// The drawing image: shows the persistent drawing bitmap at its top-left
// corner and records the mouse, a finger or a pen in the shared input state.
// It never draws by itself; the commands draw on the bitmap and the view
// shows the result. The wheel and the middle button, which zoom and pan while
// no tool runs, it reports to the window.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include "workspace/input_state.h"

class QMouseEvent;

namespace vorn {

// What a mouse event of Qt came from: a touch screen, or a pen on a tablet
// or an interactive whiteboard, acts where it touches (a finger); a mouse or
// a touchpad moves a pointer the user aims.
PointerKind PointerKindOf(const QMouseEvent& event);

class ImageView : public QWidget {
  Q_OBJECT

 public:
  ImageView(InputState& input, QWidget* parent = nullptr);

  void SetImage(const QImage* image);
  // Schedules a repaint when the bitmap changed since the last one was asked.
  void RefreshIfChanged();
  // Paints the bitmap at once, for moments when no event is processed.
  void ShowNow();
  // What is drawn over the bitmap and never into it: a dashed frame around
  // each selected part, and the rubber band being drawn (empty: none).
  void SetOverlay(const QVector<QRect>& selected, const QRect& band);

 signals:
  // The wheel turned over the drawing by `delta` eighths of a degree.
  void WheelTurned(int delta);
  // The middle button went down or came up, at pixel (x, y) of the drawing.
  void MiddlePressed(int x, int y);
  void MiddleReleased();
  // The pointer moved to (x, y).
  void PointerMoved(int x, int y);
  // A double click at (x, y), or a finger or a pen held still there for a
  // moment: the properties of the part there are asked for.
  void PropertiesAsked(int x, int y);
  // The left button of a mouse went down or came up at (x, y), with Shift
  // held or not, for the selection made while no tool runs.
  void LeftPressed(int x, int y, bool shift);
  void LeftReleased(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  InputState& input_;
  const QImage* image_ = nullptr;
  QVector<QRect> selected_;
  QRect band_;
  qint64 requestedKey_ = 0;
  // A finger's press waiting to become a long press, and where it was.
  QTimer longPress_;
  QPoint pressedAt_;
  // A double click whose button is not up yet, and where it was.
  bool doubleClicked_ = false;
  QPoint doubleClickedAt_;
};

}  // namespace vorn
