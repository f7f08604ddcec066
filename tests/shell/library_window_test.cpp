// Ctrl+B in the real main window: the "Bibliothèque" opens over it with every
// part, greyed while a tool runs; a click on an entry, then on the drawing,
// places the part and leaves the library open; an entry dragged onto the
// drawing drops where it is released, and nowhere off the drawing.
#include "shell/library_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "edit/component_library.h"
#include "model/circuit_file.h"
#include "model/part_settings.h"
#include "picture/raster_surface.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"

namespace vorn {
namespace {

class LibraryWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  LibraryWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  bool LibraryShown() const { return window.Library() && window.Library()->isVisible(); }

  void ClickEntry(int index) {
    LibraryWindow* library = window.Library();
    QListWidgetItem* item = library->ItemOfEntry(index);
    ASSERT_NE(item, nullptr);
    library->scrollToItem(item);
    QTest::mouseClick(library->viewport(), Qt::LeftButton, Qt::NoModifier,
                      library->visualItemRect(item).center());
  }

  // The index of the entry named `name` in the library's table.
  static int EntryNamed(std::string_view name) {
    for (std::size_t i = 0; i < LibraryEntries().size(); ++i)
      if (LibraryEntries()[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no entry " << name;
    return 0;
  }

  MainWindow window{{}};
  Workspace& ws = window.workspace();
};

// A drag as Qt hands it over: the press on the entry's row, then every move
// and the release to the list, which holds the pointer while its button is
// down, at the screen's point the pointer is at.
class LibraryDragTest : public LibraryWindowTest {
 protected:
  LibraryDragTest() {
    QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
    // The library over the lower right part of the drawing: there the
    // drawing is under it, and no drop.
    window.Library()->setGeometry(QRect(ScreenOf(QPoint(560, 330)), QSize(300, 260)));
    QApplication::processEvents();
    // A tool that never ends would hang the test: end it after a while and fail.
    QTimer::singleShot(10000, &window, [this] {
      if (!ws.app.ToolActive) return;
      ADD_FAILURE() << "the tool was still running after 10 s";
      ws.input.RightButton = true;
    });
  }

  // The screen's point of pixel `p` of the drawing.
  QPoint ScreenOf(QPoint p) const { return window.Image()->mapToGlobal(p); }

  void Send(QEvent::Type type, QPoint screen, Qt::MouseButtons held) {
    QWidget* list = window.Library()->viewport();
    const QPointF local = list->mapFromGlobal(screen);
    QMouseEvent event(type, local, local, QPointF(screen),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier, device);
    QApplication::sendEvent(list, &event);
  }

  // Presses on the entry at `index`, moves through `path` (screen points)
  // with `during` run between the moves, each from the event loop the drag
  // waits in, then releases at `release` or, with none, types Escape.
  void Drag(int index, std::vector<QPoint> path, std::optional<QPoint> release,
            std::function<void(int)> during = {}) {
    LibraryWindow* library = window.Library();
    QListWidgetItem* item = library->ItemOfEntry(index);
    ASSERT_NE(item, nullptr);
    library->scrollToItem(item);
    const QPoint row = library->viewport()->mapToGlobal(library->visualItemRect(item).center());
    Send(QEvent::MouseButtonPress, row, Qt::LeftButton);
    Step(0, path, release, during);
    // Off its row: the drag starts, and runs until the part is dropped.
    Send(QEvent::MouseMove, row + QPoint(-20, 2), Qt::LeftButton);
  }

  void Step(std::size_t next, std::vector<QPoint> path, std::optional<QPoint> release,
            std::function<void(int)> during) {
    QTimer::singleShot(30, &window, [=, this] {
      if (during) during(static_cast<int>(next));
      if (next < path.size()) {
        Send(QEvent::MouseMove, path[next], Qt::LeftButton);
        Step(next + 1, path, release, during);
      } else if (release) {
        Send(QEvent::MouseButtonRelease, *release, Qt::NoButton);
      } else {
        QTest::keyClick(window.Library(), Qt::Key_Escape);
      }
    });
  }

  // The main window and the library as the screen shows them, into
  // VORN_SCREENSHOTS when it names a folder.
  void Screenshot(const char* name) {
    const char* folder = std::getenv("VORN_SCREENSHOTS");
    if (!folder) return;
    QImage shot(900, 700, QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    QPainter p(&shot);
    for (QWidget* w : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.Library())})
      p.drawPixmap(w->geometry().topLeft(), w->screen()->grabWindow(w->winId()));
    p.end();
    shot.save(QString::fromUtf8(folder) + "/" + name);
  }

  const QPointingDevice* device = QPointingDevice::primaryPointingDevice();
};

TEST_F(LibraryWindowTest, CtrlBOpensTheLibraryWithEveryEntryAndClosesIt) {
  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(LibraryShown());
  LibraryWindow* library = window.Library();
  EXPECT_EQ(library->windowTitle(), "Bibliothèque");
  EXPECT_EQ(library->parentWidget(), &window);
  EXPECT_EQ(library->windowType(), Qt::Tool);
  for (int i = 0; i < static_cast<int>(LibraryEntries().size()); ++i) {
    QListWidgetItem* item = library->ItemOfEntry(i);
    ASSERT_NE(item, nullptr) << i;
    EXPECT_TRUE(item->text().startsWith(QString::fromUtf8(LibraryEntries()[i].name)));
    EXPECT_FALSE(item->icon().isNull());
  }
  EXPECT_FALSE(library->findItems("Capteurs et boutons", Qt::MatchExactly).isEmpty());

  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(LibraryShown());
  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(LibraryShown());
}

TEST_F(LibraryWindowTest, AnEntryThenAClickOnTheDrawingPlacesItWithTheLibraryGreyedMeanwhile) {
  QTest::keyClick(&window, Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(LibraryShown());
  bool enabledDuringTool = true;
  QString statusDuringTool;
  QTimer::singleShot(50, &window, [&] {
    enabledDuringTool = window.Library()->isEnabled();
    statusDuringTool = window.StatusPanel()->text();
    QTest::mouseMove(window.Image(), QPoint(330, 220));
    QTest::mousePress(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(330, 220));
    QTimer::singleShot(20, &window, [&] {
      QTest::mouseRelease(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(330, 220));
    });
  });
  ClickEntry(0);  // the power source

  EXPECT_FALSE(enabledDuringTool);
  EXPECT_EQ(statusDuringTool, "<Nouveau Composant>   Position du composant ?");
  EXPECT_FALSE(ws.app.ToolActive);
  ASSERT_EQ(ws.circuit.powerSource.count, 1);
  EXPECT_EQ(ws.circuit.powerSource[1].x, 330.0f);
  EXPECT_EQ(ws.circuit.powerSource[1].y, 220.0f);
  EXPECT_TRUE(LibraryShown());
  EXPECT_TRUE(window.Library()->isEnabled());

  // The next part, cancelled by Escape: nothing more is placed.
  QTimer::singleShot(50, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  ClickEntry(19);
  EXPECT_EQ(ws.circuit.cylinder.count, 0);
  EXPECT_FALSE(ws.app.ToolActive);
}

TEST_F(LibraryDragTest, AnEntryDraggedOntoTheDrawingDropsWhereItIsReleased) {
  const QImage idle = window.Bitmap().Image();
  bool outlineOverDrawing = false, outlineOffDrawing = true, greyed = false;
  // Over the drawing, off it (the library above it), then over it again.
  const std::vector<QPoint> path = {ScreenOf({150, 120}), ScreenOf({600, 400}),
                                    ScreenOf({190, 140}), ScreenOf({200, 150})};
  Drag(EntryNamed("Vérin double effet"), path, ScreenOf({200, 150}), [&](int step) {
    greyed = greyed || !window.Library()->isEnabled();
    if (step == 1) outlineOverDrawing = window.Bitmap().Image() != idle;
    if (step == 2) outlineOffDrawing = window.Bitmap().Image() != idle;
    if (step == 4) Screenshot("library_drag_desktop.png");
  });
  EXPECT_TRUE(outlineOverDrawing) << "the outline follows the pointer over the drawing";
  EXPECT_FALSE(outlineOffDrawing) << "no outline off the drawing";
  EXPECT_TRUE(greyed);
  EXPECT_FALSE(ws.app.ToolActive);
  ASSERT_EQ(ws.circuit.cylinder.count, 1);
  // A mouse drops the part at its pixel, as a click of the palette's placing does.
  EXPECT_EQ(ws.circuit.cylinder[1].x, 200.0f);
  EXPECT_EQ(ws.circuit.cylinder[1].y, 150.0f);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  EXPECT_TRUE(LibraryShown());
  EXPECT_TRUE(window.Library()->isEnabled());

  // A finger's part lands under it: its pixel divided by the start zoom.
  const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
  device = touchScreen.get();
  Drag(EntryNamed("Source de puissance"), {ScreenOf({300, 100}), ScreenOf({330, 220})},
       ScreenOf({330, 220}));
  ASSERT_EQ(ws.circuit.powerSource.count, 1);
  EXPECT_EQ(ws.circuit.powerSource[1].x, 300.0f);  // 330 / 1.1
  EXPECT_EQ(ws.circuit.powerSource[1].y, 200.0f);
  EXPECT_EQ(ws.history.UndoableSteps(), 2);
  device = QPointingDevice::primaryPointingDevice();

  // A click on an entry still chooses it, then a click on the drawing drops it.
  QTimer::singleShot(50, &window, [&] {
    QTest::mouseClick(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
  });
  ClickEntry(EntryNamed("Source de commande"));
  EXPECT_EQ(ws.circuit.controlSource.count, 1);
}

TEST_F(LibraryDragTest, ReleasedOffTheDrawingOrCancelledByEscapeNothingIsPlaced) {
  const std::vector<std::uint8_t> empty = SerializeCircuit(ws.circuit);
  const QImage idle = window.Bitmap().Image();
  struct Case {
    const char* what;
    std::optional<QPoint> release;
  };
  const Case cases[] = {
      {"over the library, above the drawing", ScreenOf({600, 400})},
      {"beside the drawing", ScreenOf({100, 600})},
      {"Escape, the button still down", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drag(EntryNamed("Vérin simple effet"), {ScreenOf({200, 150}), ScreenOf({210, 160})}, c.release);
    EXPECT_FALSE(ws.app.ToolActive);
    EXPECT_EQ(SerializeCircuit(ws.circuit), empty);
    EXPECT_EQ(window.Bitmap().Image(), idle);
    EXPECT_EQ(ws.history.UndoableSteps(), 0);
    EXPECT_TRUE(window.Library()->isEnabled());
    // The button that comes up after Escape, over the entry, is no click.
    if (!c.release) Send(QEvent::MouseButtonRelease, ScreenOf({600, 400}), Qt::NoButton);
    EXPECT_FALSE(ws.app.ToolActive);
  }
}

// Enabled by itself once the library lists the timers.
TEST_F(LibraryDragTest, ATimerDroppedOnTheDrawingAsksItsDelayAsOneChangeWithIt) {
  const auto timer = std::find_if(
      LibraryEntries().begin(), LibraryEntries().end(),
      [](const LibraryEntry& e) { return std::string_view(e.name) == "Temporisation travail"; });
  if (timer == LibraryEntries().end()) GTEST_SKIP() << "the library lists no timer yet";
  QStringList shown;
  // The dialog the drop opens has the pointer and the keys: the drag is over.
  test::WhenModalShows([&](QWidget* dialog) {
    QTimer::singleShot(0, dialog, [&, dialog] {
      const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
      for (const QLineEdit* edit : edits) shown << edit->text();
      if (edits.size() != 2) {
        dialog->close();
        return;
      }
      edits[1]->selectAll();
      QTest::keyClicks(edits[1], "7");
      // A click of the mouse on OK: its release is the button's, not the drag's.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
    });
  });
  Drag(static_cast<int>(timer - LibraryEntries().begin()), {ScreenOf({200, 150})},
       ScreenOf({200, 150}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ws.app.ToolActive; }, 3000));
  EXPECT_EQ(shown, (QStringList{"", "5"}));
  ASSERT_EQ(ws.circuit.controlElement.count, 1);
  EXPECT_EQ(ws.circuit.controlElement.Extra(1).settings.value, 7);
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ws.circuit.controlElement.count, 0);
}

// Each part with a setting, chosen by a click and dropped by a click, then
// dragged in: its "Propriétés" ask its setting, and the part keeps what is typed.
TEST_F(LibraryDragTest, EachPartWithASettingClickedOrDraggedInKeepsTheSettingTyped) {
  struct Part {
    const char* entry;
    int table;
    std::uint8_t kind;  // the element's kind, the memory's kind or the valve's type
    const char* initial;
    std::uint16_t clicked, dragged;  // what is typed
  };
  const Part parts[] = {
      {"Temporisation travail", table::ControlElement, elementkind::OnDelayTimer, "5", 7, 12},
      {"Temporisation repos", table::ControlElement, elementkind::OffDelayTimer, "5", 2, 99},
      {"Compteur", table::Memory, memorykind::Counter, "3", 4, 1},
      {"Réducteur de débit unidirectionnel", table::Valve, valvetype::FlowControl, "3", 9, 1},
  };
  // Types `value` in the setting's field and clicks OK; keeps what the
  // fields showed first.
  QStringList shown;
  const auto answerWith = [&](std::uint16_t value) {
    test::WhenModalShows([&shown, value](QWidget* dialog) {
      QTimer::singleShot(0, dialog, [&shown, value, dialog] {
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        for (const QLineEdit* edit : edits) shown << edit->text();
        if (edits.size() != 2) {
          dialog->close();
          return;
        }
        edits[1]->selectAll();
        QTest::keyClicks(edits[1], QString::number(value));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
          if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
      });
    });
  };
  const auto count = [&](int table) {
    return table == table::ControlElement ? ws.circuit.controlElement.count
           : table == table::Memory       ? ws.circuit.memory.count
                                          : ws.circuit.valve.count;
  };
  const auto kindOf = [&](int table, int i) -> std::uint8_t {
    return table == table::ControlElement ? ws.circuit.controlElement[i].kind
           : table == table::Memory       ? ws.circuit.memory.Extra(i).kind
                                          : ws.circuit.valve[i].valveType;
  };
  int changes = 0;
  for (std::size_t row = 0; row < std::size(parts); ++row) {
    const Part& p = parts[row];
    SCOPED_TRACE(p.entry);
    const int y = 100 + 100 * static_cast<int>(row);
    for (const bool dragged : {false, true}) {
      SCOPED_TRACE(dragged ? "dragged" : "clicked");
      shown.clear();
      const int before = count(p.table);
      const std::uint16_t value = dragged ? p.dragged : p.clicked;
      answerWith(value);
      if (dragged) {
        Drag(EntryNamed(p.entry), {ScreenOf({440, y + 20}), ScreenOf({450, y})},
             ScreenOf({450, y}));
      } else {
        QTimer::singleShot(50, &window, [&, y] {
          QTest::mouseClick(window.Image(), Qt::LeftButton, Qt::NoModifier, QPoint(150, y));
        });
        ClickEntry(EntryNamed(p.entry));
      }
      EXPECT_TRUE(QTest::qWaitFor([&] { return !ws.app.ToolActive; }, 3000));
      EXPECT_EQ(shown, (QStringList{"", p.initial}));
      ASSERT_EQ(count(p.table), before + 1);
      EXPECT_EQ(kindOf(p.table, before + 1), p.kind);
      EXPECT_EQ(SettingsOfPart(ws.circuit, p.table, before + 1)->value, value);
      EXPECT_EQ(ws.history.UndoableSteps(), ++changes) << "the part and its setting, one change";
    }
  }
}

}  // namespace
}  // namespace vorn
