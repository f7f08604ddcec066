#include "shell/library_window.h"

#include <QFont>
#include <QKeyEvent>
#include <QPixmap>
#include <utility>

#include "edit/component_library.h"
#include "picture/raster_surface.h"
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

LibraryWindow::LibraryWindow(QWidget* main, std::function<void(int)> choose)
    : QListWidget(main), choose_(std::move(choose)) {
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
    if (entry.isValid() && choose_) choose_(entry.toInt());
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

void LibraryWindow::keyPressEvent(QKeyEvent* event) {
  QListWidget::keyPressEvent(event);
  PassUnusedKey(*this, event);
}

}  // namespace vorn
