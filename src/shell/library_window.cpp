#include "shell/library_window.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

#include "edit/component_library.h"
#include "picture/raster_surface.h"
#include "shell/image_view.h"
#include "shell/tool_window.h"

namespace vorn {

namespace {

constexpr int SymbolWidth = 72;
constexpr int SymbolHeight = 52;
// Where an entry's row keeps the index of its entry in the table.
constexpr int EntryRole = Qt::UserRole;

QPixmap Symbol(const LibraryEntry& entry) {
  RasterSurface surface(SymbolWidth, SymbolHeight);
  surface.Image().fill(Qt::white);
  DrawLibrarySymbol(entry, surface);
  return QPixmap::fromImage(surface.Image());
}

}  // namespace

LibraryWindow::LibraryWindow(QWidget* main, std::function<void(int)> choose,
                             std::function<void(int, PointerKind)> drag)
    : QListWidget(main), choose_(std::move(choose)), drag_(std::move(drag)) {
  MakeToolWindow(*this);
  setWindowTitle(QString::fromUtf8(LibraryTitle));
  setIconSize(QSize(SymbolWidth, SymbolHeight));
  setWordWrap(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  int index = 0;
  bool first = true;
  LibraryFamily family{};
  for (const LibraryEntry& entry : LibraryEntries()) {
    if (first || entry.family != family) {
      auto* title = new QListWidgetItem(QString::fromUtf8(LibraryFamilyName(entry.family)), this);
      QFont bold = title->font();
      bold.setBold(true);
      title->setFont(bold);
      title->setFlags(Qt::ItemIsEnabled);
      family = entry.family;
      first = false;
    }
    auto* item =
        new QListWidgetItem(QIcon(Symbol(entry)),
                            QStringLiteral("%1\n%2").arg(QString::fromUtf8(entry.name),
                                                         QString::fromUtf8(entry.description)),
                            this);
    item->setData(EntryRole, index++);
    item->setToolTip(QString::fromUtf8(entry.description));
  }
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const QVariant entry = item->data(EntryRole);
    if (entry.isValid() && choose_ && !dragged_) choose_(entry.toInt());
  });
  resize(460, 600);
}

QListWidgetItem* LibraryWindow::ItemOfEntry(int index) const {
  for (int row = 0; row < count(); ++row) {
    QListWidgetItem* it = item(row);
    const QVariant entry = it->data(EntryRole);
    if (entry.isValid() && entry.toInt() == index) return it;
  }
  return nullptr;
}

bool LibraryWindow::event(QEvent* event) {
  // Greyed while a tool runs, the window takes no key: Escape, which ends
  // the tool, and the program's other keys go to the main window all the
  // same, as they do when it is not greyed.
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (key && !isEnabled() && parentWidget()) {
    QCoreApplication::sendEvent(parentWidget(), event);
    event->accept();
    return true;
  }
  return QListWidget::event(event);
}

void LibraryWindow::keyPressEvent(QKeyEvent* event) {
  QListWidget::keyPressEvent(event);
  PassUnusedKey(*this, event);
}

void LibraryWindow::mousePressEvent(QMouseEvent* event) {
  pressedEntry_ = -1;
  dragged_ = false;
  if (event->button() == Qt::LeftButton) {
    if (const QListWidgetItem* it = itemAt(event->position().toPoint())) {
      const QVariant entry = it->data(EntryRole);
      if (entry.isValid()) pressedEntry_ = entry.toInt();
    }
    pressedAt_ = event->position().toPoint();
  }
  QListWidget::mousePressEvent(event);
}

void LibraryWindow::mouseMoveEvent(QMouseEvent* event) {
  const bool far = (event->position().toPoint() - pressedAt_).manhattanLength() >=
                   QApplication::startDragDistance();
  if (pressedEntry_ < 0 || dragged_ || !event->buttons().testFlag(Qt::LeftButton) || !far) {
    QListWidget::mouseMoveEvent(event);
    return;
  }
  dragged_ = true;
  const int entry = pressedEntry_;
  pressedEntry_ = -1;
  // Returns once the part is dropped or the drag cancelled.
  if (drag_) drag_(entry, PointerKindOf(*event));
}

}  // namespace vorn
