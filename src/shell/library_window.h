// "Bibliothèque": a small window over the main one that lists every part by
// family, each with its symbol, its name and what it does. Choosing an entry
// hands its number to the main window, which places the part; the window
// stays open for the next one and is greyed while a tool runs.
#pragma once

#include <QListWidget>
#include <functional>

namespace vorn {

class LibraryWindow : public QListWidget {
  Q_OBJECT

 public:
  // A tool window of `main`; `choose` gets the index of the chosen entry in
  // the library's table.
  LibraryWindow(QWidget* main, std::function<void(int)> choose);

  // The row of the list that shows the entry at `index` of the table.
  QListWidgetItem* ItemOfEntry(int index) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(int)> choose_;
};

}  // namespace vorn
