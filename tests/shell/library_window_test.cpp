// Ctrl+B in the real main window: the "Bibliothèque" opens over it with every
// part, greyed while a tool runs; a click on an entry, then on the drawing,
// places the part and leaves the library open.
#include "shell/library_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "edit/component_library.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"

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

  MainWindow window{{}};
  Workspace& ws = window.workspace();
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

}  // namespace
}  // namespace vorn
