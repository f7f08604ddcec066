// The zoom, pan, picture and file commands reached through the real main
// window: the menu items, the Ctrl + keypad keys and their gating during a
// tool, and the window title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "picture/raster_surface.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "workspace/tool_mode.h"

namespace vorn {
namespace {

using test::WhenModalShows;

// Triggers menu items and keypad keys in a main window and checks the zoom, the circuit's
// coordinates, the clipboard, the files written and the window title. The window is not shown,
// since actions and key events reach it directly. Commands that open a dialog block until it
// closes, so the answer is armed first, by ChooseFile or WhenModalShows, and the item is triggered
// after it. The state under test is the workspace inside the window, which the tests also fill
// directly.
class ViewMenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  // Tries the menu bar first and then the entries of its first menu, so file commands are found by
  // caption as well.
  QAction* Item(const QString& caption) {
    for (QAction* a : window.menuBar()->actions())
      if (a->text() == caption) return a;
    for (QAction* a : window.menuBar()->actions()[0]->menu()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  void CtrlKeypad(Qt::Key key) {
    QTest::keyClick(&window, key, Qt::ControlModifier | Qt::KeypadModifier);
  }

  float Zoom() { return window.workspace().draw.ZoomFactor; }

  // Answers the next file dialog with `path`.
  static void ChooseFile(const std::string& path) {
    WhenModalShows([path](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(QString::fromStdString(path));
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it
    });
  }

  MainWindow window{{}};
};

TEST_F(ViewMenuTest, CtrlWithTheKeypadPlusAndMinusZooms) {
  ASSERT_EQ(Zoom(), 1.1f);
  CtrlKeypad(Qt::Key_Plus);
  EXPECT_EQ(Zoom(), static_cast<float>(1.1f * 1.1));
  CtrlKeypad(Qt::Key_Minus);
  CtrlKeypad(Qt::Key_Minus);
  EXPECT_EQ(Zoom(), static_cast<float>(static_cast<float>(1.1f * 1.1) / 1.1 / 1.1));

  // The keypad without Ctrl does nothing; Ctrl with the main keyboard's +
  // (Shift and =, or = alone) and - zooms as the keypad's do.
  const float before = Zoom();
  QTest::keyClick(&window, Qt::Key_Plus, Qt::KeypadModifier);
  QTest::keyClick(&window, Qt::Key_Minus, Qt::KeypadModifier);
  QTest::keyClick(&window, Qt::Key_Plus, Qt::NoModifier);
  EXPECT_EQ(Zoom(), before);
  QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Zoom(), static_cast<float>(before * 1.1));
  QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(Zoom(), static_cast<float>(static_cast<float>(before * 1.1) / 1.1));
  QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_EQ(Zoom(),
            static_cast<float>(static_cast<float>(static_cast<float>(before * 1.1) / 1.1) * 1.1));
}

TEST_F(ViewMenuTest, KeypadZoomIsGatedWhileAToolRuns) {
  Workspace& ws = window.workspace();
  bool plusEnabled = true;
  // Armed before WaitForInput, which blocks until the Escape sent here ends it. No real tool is
  // needed: entering tool mode is enough to gate the keys.
  QTimer::singleShot(20, &window, [&] {
    plusEnabled = Item("Loupe + ")->isEnabled();
    CtrlKeypad(Qt::Key_Plus);
    CtrlKeypad(Qt::Key_Minus);
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  EnterToolMode(ws);
  WaitForInput(ws);
  LeaveToolMode(ws);
  EXPECT_FALSE(plusEnabled);
  EXPECT_EQ(Zoom(), 1.1f);
}

TEST_F(ViewMenuTest, MenuItemsZoomAndPanAndTheImageShowsIt) {
  Workspace& ws = window.workspace();
  AddPowerSource(ws.circuit, 100, 100);
  // A deep copy, because later commands paint into the same bitmap and would change a shared image
  // too.
  const QImage before = window.Bitmap().Image().copy();

  Item("Loupe + ")->trigger();
  EXPECT_EQ(Zoom(), static_cast<float>(1.1f * 1.1));
  Item("Loupe -")->trigger();
  EXPECT_EQ(Zoom(), static_cast<float>(static_cast<float>(1.1f * 1.1) / 1.1));

  Item("Gauche")->trigger();
  Item("Dessus")->trigger();
  // Panning moves the components themselves, 15 units a time: left and up take 100 to 85. Right
  // then brings x back to 100, and down twice takes y from 85 to 115.
  EXPECT_EQ(ws.circuit.powerSource[1].x, 85);
  EXPECT_EQ(ws.circuit.powerSource[1].y, 85);
  Item("Droite")->trigger();
  Item("Dessous")->trigger();
  Item("Dessous")->trigger();
  EXPECT_EQ(ws.circuit.powerSource[1].x, 100);
  EXPECT_EQ(ws.circuit.powerSource[1].y, 115);
  EXPECT_NE(window.Bitmap().Image(), before) << "the supply was drawn where it now is";
}

TEST_F(ViewMenuTest, PressePapierPutsTheBitmapOnTheClipboard) {
  AddPowerSource(window.workspace().circuit, 100, 100);
  Item("Couleur")->trigger();
  Item("Presse papier")->trigger();
  const QImage copied = QApplication::clipboard()->image();
  // QImage's comparison also fails on differing pixel formats, and the clipboard may hand back
  // another one, so the copy is converted first.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), window.Bitmap().Image());
}

TEST_F(ViewMenuTest, SvgAndJpegExportsAskForTheFileAndWriteIt) {
  test::TempDir dir;
  for (const char* caption : {"Sauver l'écran (.SVG)", "Sauver l'écran (.Jpg)"}) {
    ChooseFile(dir.File("plan"));
    Item(QString::fromUtf8(caption))->trigger();
  }
  // The chosen name has no extension, so each export adds its own.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"plan.jpg", "plan.svg"}));
  // The workspace keeps the name of the last export, here the JPEG.
  EXPECT_EQ(window.workspace().app.CircuitFileName, dir.File("plan.jpg"));
}

TEST_F(ViewMenuTest, TheTitleNamesTheFileOpenNow) {
  test::TempDir dir;
  Circuit other;
  ResetCircuit(other);
  AddPowerSource(other, 100, 100);
  // A true result means the save failed; the test needs this file for "Ouvrir..." below.
  ASSERT_FALSE(SaveCircuitFile(dir.File("autre.vrn"), other));

  AddPowerSource(window.workspace().circuit, 200, 200);
  ChooseFile(dir.File("plan.vrn"));
  Item("Enregistrer sous...")->trigger();
  EXPECT_EQ(window.windowTitle(), "VORN plan.vrn");
  // An export writes another file but keeps the circuit's.
  ChooseFile(dir.File("image"));
  Item(QString::fromUtf8("Sauver l'écran (.SVG)"))->trigger();
  EXPECT_EQ(window.windowTitle(), "VORN plan.vrn");

  ChooseFile(dir.File("autre.vrn"));
  Item("Ouvrir...")->trigger();
  // The saved circuit has its source at 100 and the window's own had it at 200, so this value
  // shows which one is loaded.
  EXPECT_EQ(window.workspace().circuit.powerSource[1].x, 100);
  EXPECT_EQ(window.windowTitle(), "VORN autre.vrn");
  // A file that cannot be opened leaves the title as it was: the message
  // comes once the dialog has gone.
  std::ofstream(dir.File("court.vrn")) << "abc";
  WhenModalShows([path = dir.File("court.vrn")](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QString::fromStdString(path));
    // Armed before the dialog is accepted, because the error message opens within the same command
    // and would otherwise block it.
    WhenModalShows([](QWidget* message) { message->close(); });
    static_cast<QDialog*>(dialog)->accept();
  });
  Item("Ouvrir...")->trigger();
  EXPECT_EQ(window.windowTitle(), "VORN autre.vrn");

  Item("Nouveau")->trigger();
  EXPECT_EQ(window.windowTitle(), "Vorn");
}

}  // namespace
}  // namespace vorn
