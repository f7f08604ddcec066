// The real main window with a finger, a pen, the wheel, the middle button and
// the keyboard: Qt's own touch, wheel and key events reach the drawing and
// the window as a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "picture/raster_surface.h"
#include "render/pixel_rounding.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "support/headless_run.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

class InputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  void Show(MainWindow& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A tool that never ends would hang the test: end it after a while and fail.
    QTimer::singleShot(10000, &w, [&w] {
      if (!w.workspace().app.ToolActive) return;
      ADD_FAILURE() << "the tool was still running after 10 s";
      w.workspace().input.RightButton = true;
    });
  }

  static QAction* Item(MainWindow& w, const QString& caption) {
    for (QAction* a : w.menuBar()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }

  static void Wheel(MainWindow& w, int delta) {
    ImageView* image = w.Image();
    const QPointF at(300, 200);
    QWheelEvent event(at, image->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(image, &event);
  }

  // Runs `steps` one after the other from the event loop, `ms` apart, the
  // first once the command about to start waits.
  static void Later(QObject* context, std::vector<std::function<void()>> steps, int ms = 30) {
    if (steps.empty()) return;
    QTimer::singleShot(ms, context, [context, steps, ms]() mutable {
      const std::function<void()> first = steps.front();
      steps.erase(steps.begin());
      first();
      Later(context, std::move(steps), ms);
    });
  }

  test::TempDir dir;
};

TEST_F(InputTest, TheWheelZoomsAsTheLoupeItemsAndNotWhileAToolRuns) {
  MainWindow byMenu{{}};
  MainWindow byWheel{{}};
  Show(byWheel);
  for (MainWindow* w : {&byMenu, &byWheel}) AddPowerSource(w->workspace().circuit, 100, 100);
  Item(byMenu, "Loupe + ")->trigger();
  Wheel(byWheel, 120);
  EXPECT_EQ(byWheel.workspace().draw.ZoomFactor, byMenu.workspace().draw.ZoomFactor);
  EXPECT_EQ(byWheel.Bitmap().Image(), byMenu.Bitmap().Image());
  // A fine wheel's turns add up to a notch; towards the user it zooms out.
  Item(byMenu, "Loupe -")->trigger();
  Item(byMenu, "Loupe -")->trigger();
  Wheel(byWheel, -60);
  Wheel(byWheel, -60);
  Wheel(byWheel, -120);
  EXPECT_EQ(byWheel.workspace().draw.ZoomFactor, byMenu.workspace().draw.ZoomFactor);
  EXPECT_EQ(byWheel.Bitmap().Image(), byMenu.Bitmap().Image());

  const float before = byWheel.workspace().draw.ZoomFactor;
  float duringTool = 0;
  Later(&byWheel, {[&] { Wheel(byWheel, 240); },
                   [&] {
                     duringTool = byWheel.workspace().draw.ZoomFactor;
                     QTest::keyClick(&byWheel, Qt::Key_Escape);
                   }});
  Item(byWheel, "Texte")->trigger();
  EXPECT_EQ(duringTool, before);
  EXPECT_EQ(byWheel.workspace().draw.ZoomFactor, before);
}

TEST_F(InputTest, AMiddleButtonDragPansAsTheMenuItems) {
  MainWindow byMenu{{}};
  MainWindow byDrag{{}};
  Show(byDrag);
  for (MainWindow* w : {&byMenu, &byDrag}) AddPowerSource(w->workspace().circuit, 100, 100);
  Item(byMenu, "Droite")->trigger();
  Item(byMenu, "Droite")->trigger();
  Item(byMenu, "Dessus")->trigger();
  // At zoom 1.1 a step is 16.5 pixels: 34 to the right and 17 up are two and one.
  ImageView* image = byDrag.Image();
  QTest::mousePress(image, Qt::MiddleButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseMove(image, QPoint(220, 190));
  QTest::mouseMove(image, QPoint(234, 183));
  QTest::mouseRelease(image, Qt::MiddleButton, Qt::NoModifier, QPoint(234, 183));
  QTest::mouseMove(image, QPoint(300, 300));
  EXPECT_EQ(SerializeCircuit(byDrag.workspace().circuit),
            SerializeCircuit(byMenu.workspace().circuit));
  EXPECT_EQ(byDrag.Bitmap().Image(), byMenu.Bitmap().Image());
}

// "Texte" placed at pixel (220, 110) at the start-up zoom 1.1: the mouse's
// pixel is the text's position, a finger's and a pen's are divided by the
// zoom so that the text lands under them.
TEST_F(InputTest, AFingerOrAPenPlacesUnderItselfAndAMouseAtItsPixel) {
  // Registered with the window system until it goes.
  const std::unique_ptr<QPointingDevice> touchDevice(QTest::createTouchDevice());
  QPointingDevice* touchScreen = touchDevice.get();
  QPointingDevice pen("stylet", 4242, QInputDevice::DeviceType::Stylus,
                      QPointingDevice::PointerType::Pen, QInputDevice::Capability::Position, 1, 3);
  struct Case {
    const char* what;
    std::function<void(MainWindow&)> press;
    float x, y;
  };
  const QPoint at(220, 110);
  const Case cases[] = {
      {"mouse",
       [at](MainWindow& w) { QTest::mouseClick(w.Image(), Qt::LeftButton, Qt::NoModifier, at); },
       220, 110},
      {"finger",
       [at, touchScreen](MainWindow& w) {
         QTest::touchEvent(w.Image(), touchScreen).press(0, at, w.Image());
         QTest::touchEvent(w.Image(), touchScreen).release(0, at, w.Image());
       },
       200, 100},
      {"pen",
       [at, &pen](MainWindow& w) {
         ImageView* image = w.Image();
         const QPointF local(at), global(image->mapToGlobal(at));
         for (const auto& [type, buttons] :
              {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
               std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
           QMouseEvent event(type, local, local, global, Qt::LeftButton, buttons, Qt::NoModifier,
                             &pen);
           QApplication::sendEvent(image, &event);
         }
       },
       200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindow window{{}};
    Show(window);
    ASSERT_EQ(window.workspace().draw.ZoomFactor, 1.1f);
    test::WhenModalShows([](QWidget* modal) {
      // "Entrez le texte : ", then "Hauteur double ?", answered by their defaults.
      QTimer::singleShot(0, modal, [modal] {
        QTest::keyClicks(modal->focusWidget(), "A");
        QTest::keyClick(modal->focusWidget(), Qt::Key_Return);
        test::WhenModalShows([](QWidget* question) {
          QTest::keyClick(question->focusWidget() ? question->focusWidget() : question,
                          Qt::Key_Escape);
        });
      });
    });
    Later(&window, {[&] { c.press(window); }});
    Item(window, "Texte")->trigger();
    const Workspace& ws = window.workspace();
    ASSERT_EQ(ws.circuit.textLabel.count, 1);
    EXPECT_EQ(ws.circuit.textLabel[1].x, c.x);
    EXPECT_EQ(ws.circuit.textLabel[1].y, c.y);
  }
}

TEST_F(InputTest, CtrlSWritesTheOpenedFileInPlace) {
  const std::string plan = dir.File("plan.vrn");
  auto lesson = std::make_unique<Circuit>();
  ResetCircuit(*lesson);
  AddPowerSource(*lesson, 100, 100);
  const std::vector<std::uint8_t> old = SerializeCircuit(*lesson);
  test::WriteBytes(plan, old);
  std::filesystem::create_hard_link(plan, dir.File("ancien.vrn"));
  MainWindow window{{plan}};
  Show(window);
  Workspace& ws = window.workspace();
  ASSERT_EQ(window.windowTitle(), "VORN plan.vrn");
  AddPowerJunction(ws.circuit, 140, 100);
  ws.app.CircuitModified = true;
  bool asked = false;
  test::WhenModalShows([&asked](QWidget* modal) {
    asked = true;
    modal->close();
  });

  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(test::ReadBytes(plan), SerializeCircuit(ws.circuit));
  EXPECT_EQ(test::ReadBytes(dir.File("ancien.vrn")), old) << "replaced, not written over";
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"ancien.vrn", "plan.vrn"}));
  EXPECT_FALSE(ws.app.CircuitModified);
  EXPECT_EQ(window.windowTitle(), "VORN plan.vrn");
  QTest::qWait(50);
  EXPECT_FALSE(asked) << "no dialog";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The first lesson from the keyboard alone: "Exécuter" from the menu bar,
// Tab onto its push button, Space, Tab onto the clock, Space twice, Escape.
// The marker shows where it is, and the run is the one vorn-cli makes.
TEST_F(InputTest, TheKeyboardAloneRunsACircuit) {
  const std::string lesson = std::string(VORN_EXAMPLES) + "/01_simple_effet.vrn";
  MainWindow window{{lesson}};
  Show(window);
  Workspace& ws = window.workspace();
  auto expected = std::make_unique<Circuit>(ws.circuit);
  test::RunHeadless(*expected, {"element:1", "step", "step"});

  // A style whose menu bar answers Alt, as on desktops that ask for it.
  QStyle* style = QStyleFactory::create("windows");
  ASSERT_NE(style, nullptr);
  style->setParent(&window);
  window.menuBar()->setStyle(style);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };

  QImage beforeTab, onButton;
  int markedAfterTab = 0;
  Later(&window,
        {[&] { beforeTab = window.Bitmap().Image().copy(); }, [&] { key(Qt::Key_Tab); },
         [&] {
           onButton = window.Bitmap().Image().copy();
           markedAfterTab = ws.input.RunMarked;
         },
         [&] { key(Qt::Key_Space); }, [&] { key(Qt::Key_Tab); }, [&] { key(Qt::Key_Space); },
         [&] { key(Qt::Key_Space); }, [&] { key(Qt::Key_Escape); }});
  key(Qt::Key_Alt, Qt::AltModifier);
  for (int i = 0; i < 12 && window.menuBar()->activeAction() != Item(window, "Exécuter"); ++i)
    key(Qt::Key_Right);
  ASSERT_EQ(window.menuBar()->activeAction(), Item(window, "Exécuter"));
  key(Qt::Key_Return);

  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(markedAfterTab, 1);
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(*expected));
  // The marker is drawn around the push button, and nowhere else.
  ASSERT_EQ(beforeTab.size(), onButton.size());
  const int bx = ToPixel(ws.circuit.controlElement[1].x, ws.draw.ZoomFactor);
  const int by = ToPixel(ws.circuit.controlElement[1].y, ws.draw.ZoomFactor);
  int changed = 0, far = 0;
  for (int y = 0; y < beforeTab.height(); ++y)
    for (int x = 0; x < beforeTab.width(); ++x)
      if (beforeTab.pixel(x, y) != onButton.pixel(x, y)) {
        ++changed;
        if (std::abs(x - bx) > 20 || std::abs(y - by) > 20) ++far;
      }
  EXPECT_GT(changed, 50);
  EXPECT_EQ(far, 0);
}

}  // namespace
}  // namespace vorn
