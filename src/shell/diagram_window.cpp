#include "shell/diagram_window.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "commands/diagram_files.h"
#include "diagram/diagram_drawing.h"
#include "picture/diagram_picture.h"
#include "picture/raster_surface.h"
#include "shell/tool_window.h"

namespace vorn {

// The 1 x 1 surface lets Picture and paintEvent use surface_ without a null test; the first paint
// at another size replaces it.
DiagramWindow::DiagramWindow(Host& host, QWidget* parent)
    : QAbstractScrollArea(parent), host_(host), surface_(std::make_unique<RasterSurface>(1, 1)) {
  MakeToolWindow(*this);
  setWindowTitle(QString::fromUtf8(DiagramWindowTitle));
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
}

// Defined here, where RasterSurface is a complete type, which the unique_ptr needs to delete it.
DiagramWindow::~DiagramWindow() = default;

// The record is not copied, so it must outlive its use here; null empties the window and its
// labels.
void DiagramWindow::SetRecord(const StepRecord* record, const Circuit& c) {
  record_ = record;
  labels_ = record ? LabelTracks(c, *record) : DiagramLabels{};
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
}

void DiagramWindow::StepAdded() {
  QScrollBar* steps = horizontalScrollBar();
  // Read before the range grows: at 12 of 12 the view is following, but once the maximum is 13 the
  // same value would look scrolled back. A user who has scrolled back is left in place.
  const bool following = steps->value() >= steps->maximum();
  UpdateScrollBars();
  if (following) steps->setValue(steps->maximum());
  viewport()->update();
}

void DiagramWindow::PlaceBeside(const QWidget& main, QPoint drawingTopRight) {
  const QRect screen = main.screen()->availableGeometry();
  const QRect frame = main.frameGeometry();
  const int height = record_ ? DiagramHeight(*record_) + 40 : 300;
  // On a screen 1080 high, the height stays between 200 and 540.
  const QSize size(std::min(900, screen.width()), std::clamp(height, 200, screen.height() / 2));
  // The names and a few steps.
  const QSize smallest(DiagramLabelWidth + 200, 150);
  if (PlaceRightOfDrawing(*this, screen, drawingTopRight, size, smallest)) return;
  resize(size);
  // Otherwise the window goes right of the main one, then below it, then into the screen's lower
  // right corner, taking the first place with room.
  if (frame.right() + size.width() < screen.right())
    move(frame.right() + 1, frame.top());
  else if (frame.bottom() + size.height() < screen.bottom())
    move(frame.left(), frame.bottom() + 1);
  else
    move(screen.right() - size.width() - 10, screen.bottom() - size.height() - 40);
}

DiagramScroll DiagramWindow::Scroll() const {
  return ScrollOf(record_, viewport()->width(), viewport()->height());
}

void DiagramWindow::UpdateScrollBars() {
  if (!record_) {
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
    return;
  }
  // Scrolled by whole steps across, by pixels down.
  const DiagramScroll scroll = Scroll();
  horizontalScrollBar()->setRange(0, scroll.lastFirstStep);
  horizontalScrollBar()->setPageStep(scroll.shownSteps);
  verticalScrollBar()->setRange(0, scroll.lastTop);
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(20);
}

void DiagramWindow::paintEvent(QPaintEvent*) {
  const QSize size = viewport()->size();
  if (surface_->Width() != size.width() || surface_->Height() != size.height())
    surface_ =
        std::make_unique<RasterSurface>(std::max(1, size.width()), std::max(1, size.height()));
  else
    surface_->Image().fill(Qt::white);
  if (record_) {
    DiagramView view;
    view.firstStep = horizontalScrollBar()->value();
    view.stepWidth = Scroll().stepWidth;
    view.top = verticalScrollBar()->value();
    view.width = size.width();
    view.height = size.height();
    SurfaceCanvas canvas(*surface_);
    DrawDiagram(canvas, *record_, labels_, view);
  }
  QPainter painter(viewport());
  painter.drawImage(0, 0, surface_->Image());
}

void DiagramWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The width also decides the step width and the scroll range; going through StepAdded keeps a
  // view that was at the last step there.
  StepAdded();
}

void DiagramWindow::scrollContentsBy(int, int) {
  // The picture is drawn from the bars' values, so it is painted again whole instead of having its
  // pixels shifted.
  viewport()->update();
}

void DiagramWindow::keyPressEvent(QKeyEvent* event) {
  // The arrows and page keys scroll; Ctrl+D, Escape and the others are the
  // main window's.
  QAbstractScrollArea::keyPressEvent(event);
  PassUnusedKey(*this, event);
}

void DiagramWindow::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* svg = menu.addAction(QString::fromUtf8(SaveDiagramSvgCaption));
  QAction* png = menu.addAction(QString::fromUtf8(SaveDiagramPngCaption));
  QAction* print = menu.addAction(QString::fromUtf8(PrintSheetCaption));
  svg->setEnabled(record_ != nullptr);
  png->setEnabled(record_ != nullptr);
  print->setEnabled(MayPrint());
  // exec returns null when the menu is dismissed, which matches none of the three actions.
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen == svg) SaveSvg();
  if (chosen == png) SavePng();
  if (chosen == print) Print();
}

bool DiagramWindow::MayPrint() const {
  // The callback is tested before it is called, so without one the print entry stays disabled.
  return record_ != nullptr && printing_.available && printing_.available();
}

void DiagramWindow::Print() {
  if (MayPrint() && printing_.print) printing_.print();
}

std::optional<std::string> DiagramWindow::SvgBytes() const {
  if (!record_) return std::nullopt;
  return DiagramSvgBytes(*record_, labels_);
}

void DiagramWindow::SaveSvg() {
  if (record_) SaveDiagramSvg(host_, *record_, labels_);
}

void DiagramWindow::SavePng() {
  // Nothing when memory was refused.
  if (record_) SaveDiagramPng(host_, [this] { return DiagramPngBytes(*record_, labels_); });
}

// The image as last painted; the reference holds only until a paint at a new size replaces the
// surface.
const QImage& DiagramWindow::Picture() const {
  return surface_->Image();
}

}  // namespace vorn
