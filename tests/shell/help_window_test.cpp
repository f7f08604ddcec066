// F1 in the real main window: the help window "Aide de Vorn" opens over it
// with the keys, the mouse buttons and the lessons, closes with F1 or its
// close box, and leaves the keys to the main window.
#include "shell/help_window.h"

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "commands/command_table.h"
#include "commands/help_text.h"
#include "shell/main_window.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

class HelpWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  HelpWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  bool HelpShown() const { return window.Help() && window.Help()->isVisible(); }

  MainWindow window{{}};
};

TEST_F(HelpWindowTest, F1OpensTheHelpOverTheMainWindowAndClosesIt) {
  const int menuItems = static_cast<int>(window.menuBar()->actions().size());
  QTest::keyClick(&window, Qt::Key_F1);
  ASSERT_TRUE(HelpShown());
  HelpWindow* help = window.Help();
  EXPECT_EQ(help->windowTitle(), "Aide de Vorn");
  EXPECT_EQ(help->parentWidget(), &window);
  EXPECT_EQ(help->windowType(), Qt::Tool);

  const QString text = help->toPlainText();
  for (const char* piece : {"Touches",
                            "Échap",
                            "Ctrl+Z",
                            "Ctrl+Y, Ctrl+Maj+Z",
                            "Ctrl+D",
                            "Ctrl+P, Ctrl+Maj+P",
                            "F1",
                            "Ctrl et + (pavé numérique ou clavier principal)",
                            "Ctrl+S",
                            "Ctrl+O",
                            "Tab, Maj+Tab",
                            "Espace, Entrée",
                            "Molette",
                            "Bouton du milieu",
                            "Souris",
                            "Effacer",
                            "Déplacer",
                            "Circuit de Puissance",
                            "appui prolongé sur l'horloge",
                            "01_simple_effet.vrn",
                            "06_sequenceur.vrn"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece;
  EXPECT_EQ(window.menuBar()->actions().size(), menuItems) << "the menus stay as they are";

  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_FALSE(HelpShown());
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_TRUE(HelpShown());
  help->close();  // as its close box does
  EXPECT_FALSE(HelpShown());
}

// Keys typed into the help reach the main window: F1 closes it from there too,
// and Escape still ends a running tool.
TEST_F(HelpWindowTest, KeysInTheHelpGoToTheMainWindow) {
  QTest::keyClick(&window, Qt::Key_F1);
  ASSERT_TRUE(HelpShown());
  HelpWindow* help = window.Help();
  bool activeBeforeEscape = false;
  QTimer::singleShot(200, &window, [&] {
    activeBeforeEscape = window.workspace().app.ToolActive;
    QTest::keyClick(help, Qt::Key_Escape);
  });
  QTimer::singleShot(5000, &window, [&] {
    if (!window.workspace().app.ToolActive) return;
    ADD_FAILURE() << "Escape in the help did not end the tool";
    window.workspace().input.RightButton = true;
  });
  window.RunMenuCommand(CommandId::EraseItems);
  EXPECT_TRUE(activeBeforeEscape);
  EXPECT_FALSE(window.workspace().app.ToolActive);

  QTest::keyClick(help, Qt::Key_F1);
  EXPECT_FALSE(HelpShown());
}

}  // namespace
}  // namespace vorn
