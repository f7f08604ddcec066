#include "shell/image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QWheelEvent>

namespace vorn {

namespace {

MouseButton ToMouseButton(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    default:
      return MouseButton::Middle;
  }
}

// How long a finger or a pen stays down, and how far it may move meanwhile
// (in pixels), for a long press.
constexpr int LongPressMs = 500;
constexpr int LongPressSlop = 8;

}  // namespace

PointerKind PointerKindOf(const QMouseEvent& event) {
  // Qt hands over the presses of a touch screen or a pen as mouse events of
  // that device.
  const QPointingDevice* device = event.pointingDevice();
  if (!device) return PointerKind::Mouse;
  switch (device->type()) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
      return PointerKind::Finger;
    default:
      break;
  }
  switch (device->pointerType()) {
    case QPointingDevice::PointerType::Finger:
    case QPointingDevice::PointerType::Pen:
    case QPointingDevice::PointerType::Eraser:
      return PointerKind::Finger;
    default:
      return PointerKind::Mouse;
  }
}

ImageView::ImageView(InputState& input, QWidget* parent) : QWidget(parent), input_(input) {
  // Moves are recorded with no button held too: the tools follow the pointer.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  longPress_.setSingleShot(true);
  longPress_.setInterval(LongPressMs);
  // The dialog that opens takes the finger's release: the drawing takes it
  // as released now.
  connect(&longPress_, &QTimer::timeout, this, [this] {
    OnMouseUp(input_, MouseButton::Left);
    emit PropertiesAsked(pressedAt_.x(), pressedAt_.y());
  });
}

void ImageView::SetImage(const QImage* image) {
  image_ = image;
  update();
}

void ImageView::RefreshIfChanged() {
  // The cache key of a QImage changes whenever its pixels are written. One
  // request per change: a window that cannot paint now (minimised) must not
  // turn the tool loops' waits into a spin of update requests; it is painted
  // whole, with the latest picture, when it shows again.
  if (!image_ || image_->cacheKey() == requestedKey_) return;
  requestedKey_ = image_->cacheKey();
  update();
}

void ImageView::ShowNow() {
  if (image_) requestedKey_ = image_->cacheKey();
  repaint();
}

void ImageView::SetOverlay(const QVector<QRect>& selected, const QRect& band) {
  if (selected == selected_ && band == band_) return;
  selected_ = selected;
  band_ = band;
  update();
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (!image_) return;
  p.drawImage(0, 0, *image_);
  if (selected_.isEmpty() && band_.isNull()) return;
  QPen pen(QColor(0, 90, 220));
  pen.setStyle(Qt::DashLine);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  for (const QRect& r : selected_) p.drawRect(r);
  if (!band_.isNull()) {
    p.setBrush(QColor(0, 90, 220, 40));
    p.drawRect(band_);
  }
}

void ImageView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const MouseButton button = ToMouseButton(event->button());
  OnMouseDown(input_, button, at.x(), at.y(), PointerKindOf(*event));
  if (event->button() == Qt::MiddleButton) emit MiddlePressed(at.x(), at.y());
  if (event->button() == Qt::LeftButton && PointerKindOf(*event) == PointerKind::Mouse)
    emit LeftPressed(at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier));
  if (event->button() == Qt::LeftButton && PointerKindOf(*event) == PointerKind::Finger) {
    pressedAt_ = at;
    longPress_.start();
  }
}

void ImageView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  OnMouseMove(input_, at.x(), at.y(), PointerKindOf(*event));
  if (longPress_.isActive() && (at - pressedAt_).manhattanLength() > LongPressSlop)
    longPress_.stop();
  emit PointerMoved(at.x(), at.y());
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
  longPress_.stop();
  OnMouseUp(input_, ToMouseButton(event->button()));
  if (event->button() == Qt::MiddleButton) emit MiddleReleased();
  if (event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    emit LeftReleased(at.x(), at.y());
  }
  // A double click acts once its button is up, so that the dialog it opens
  // does not hold the release back from the drawing.
  if (event->button() == Qt::LeftButton && doubleClicked_) {
    doubleClicked_ = false;
    emit PropertiesAsked(doubleClickedAt_.x(), doubleClickedAt_.y());
  }
}

void ImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press is a press as the first was, for the tools.
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    longPress_.stop();
    doubleClicked_ = true;
    doubleClickedAt_ = event->position().toPoint();
  }
}

void ImageView::wheelEvent(QWheelEvent* event) {
  // Up and down; a wheel turned sideways zooms nothing.
  if (const int delta = event->angleDelta().y(); delta != 0) emit WheelTurned(delta);
  event->accept();
}

}  // namespace vorn
