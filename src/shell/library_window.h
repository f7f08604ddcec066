// "Bibliothèque": a small window over the main one that lists every part by
// family, each with its symbol, its name and what it does. Choosing an entry
// (a click, or a press on it that moves away, which drags the part) hands its
// number to the main window, which places the part; the window stays open
// for the next one and is greyed while a tool runs.
#pragma once

#include <QListWidget>
#include <QPoint>
#include <functional>

#include "workspace/input_state.h"

namespace vorn {

class LibraryWindow : public QListWidget {
  Q_OBJECT

 public:
  // A tool window of `main`; `choose` gets the index of the entry clicked in
  // the library's table, `drag` that of the entry dragged off its row, with
  // what dragged it, and returns once the drag is over.
  LibraryWindow(QWidget* main, std::function<void(int)> choose,
                std::function<void(int, PointerKind)> drag);

  // The row of the list that shows the entry at `index` of the table.
  QListWidgetItem* ItemOfEntry(int index) const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> choose_;
  std::function<void(int, PointerKind)> drag_;
  // The entry the left button went down on (-1: none), and where.
  int pressedEntry_ = -1;
  QPoint pressedAt_;
  // The press became a drag: its release is no click.
  bool dragged_ = false;
};

}  // namespace vorn
