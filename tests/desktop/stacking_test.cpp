// The small windows under a real window manager (run by
// under_window_manager.sh on Xvfb and openbox): the program starts maximised,
// a run starts, Ctrl+D opens the phase diagram right of the drawing, and the
// diagram stays above the main window after a real click on the clock and
// after its save dialog closes; F1's help stays above it too. The clicks go
// through the X server, so the window manager raises and focuses as it does
// for a user; the stacking is read from it. Ctrl+G's GRAFCET window opens
// whole on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock.h"
#include "commands/command_table.h"
#include "render/primitives.h"
#include "shell/diagram_window.h"
#include "shell/grafcet_window.h"
#include "shell/help_window.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/gui_app.h"
#include "support/timed_script.h"

namespace vorn {
namespace {

// What `program` writes on its standard output.
QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString();
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The client windows from the bottom to the top, as the window manager
// stacks them.
std::vector<WId> Stacking() {
  const QString out = Output("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
  std::vector<WId> ids;
  for (const QString& id : out.section('#', 1).split(',', Qt::SkipEmptyParts))
    ids.push_back(static_cast<WId>(id.trimmed().toULongLong(nullptr, 16)));
  return ids;
}

// Whether `upper` is stacked above `lower`; both must be listed.
::testing::AssertionResult StackedAbove(const QWidget* upper, const QWidget* lower) {
  const std::vector<WId> ids = Stacking();
  const auto a = std::find(ids.begin(), ids.end(), upper->winId());
  const auto b = std::find(ids.begin(), ids.end(), lower->winId());
  if (a == ids.end() || b == ids.end())
    return ::testing::AssertionFailure() << "not in the window manager's list";
  if (a < b)
    return ::testing::AssertionFailure()
           << "\"" << upper->windowTitle().toStdString() << "\" is below \""
           << lower->windowTitle().toStdString() << "\"";
  return ::testing::AssertionSuccess();
}

// A real click of the left button at `global`, through the X server.
void ClickAt(QPoint global) {
  Output("xdotool",
         {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

class UnderWindowManager : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  UnderWindowManager() {
    window.showMaximized();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Stopped whatever happens, within the time CTest gives.
    QTimer::singleShot(30000, &window, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      if (!window.workspace().app.ToolActive) return;
      ADD_FAILURE() << "run mode was still running after 30 s";
      window.workspace().input.RightButton = true;
    });
  }

  // The actions run from the event loop run mode waits in.
  void Script(std::vector<test::TimedScript::Timed> actions) {
    script_.Start(&window, std::move(actions));
  }

  // Waits until the window manager has given the main window the focus (as a
  // click on it or a dialog closing does) and has had time to restack.
  void SettleOnTheMainWindow() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
    QTest::qWait(300);
  }

  MainWindow window{{std::string(VORN_EXAMPLES) + "/01_simple_effet.vrn"}};

 private:
  test::TimedScript script_;
};

TEST_F(UnderWindowManager, TheDiagramStaysAboveTheMainWindowAndBesideTheDrawing) {
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Output("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"})
            .contains("_NET_WM_STATE_MAXIMIZED_HORZ");
      },
      5000))
      << "the main window is maximised";
  const float zoom = window.workspace().draw.ZoomFactor;
  const QPoint clock =
      window.Image()->mapToGlobal(QPoint(ToPixel(ClockX, zoom), ToPixel(ClockY, zoom)));
  const QRect drawing(window.Image()->mapToGlobal(QPoint(0, 0)), QSize(797, 551));

  DiagramWindow* diagram = nullptr;
  QRect diagramFrame;
  bool opened = false, activeAfterOpening = true, closedByEscape = false;
  ::testing::AssertionResult afterOpening = ::testing::AssertionFailure(),
                             afterClick = ::testing::AssertionFailure(),
                             beforeDialog = ::testing::AssertionFailure(),
                             afterDialog = ::testing::AssertionFailure(),
                             helpAfterClick = ::testing::AssertionFailure();
  Script({
      {300,
       [&] {
         QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
         diagram = window.Diagram();
         opened = diagram && diagram->isVisible();
       }},
      {800,
       [&] {
         if (!opened) return;
         afterOpening = StackedAbove(diagram, &window);
         diagramFrame = diagram->frameGeometry();
         activeAfterOpening = diagram->isActiveWindow();
         ClickAt(clock);
       }},
      {300,
       [&] {
         SettleOnTheMainWindow();
         afterClick = StackedAbove(diagram, &window);
       }},
      // As the right click that opens its menu does, the diagram gets the focus,
      // and the window manager raises it.
      {100,
       [&] {
         Output("xdotool", {"windowactivate", "--sync", QString::number(diagram->winId())});
         EXPECT_TRUE(QTest::qWaitFor([&] { return diagram->isActiveWindow(); }, 5000));
         QTest::qWait(300);
         beforeDialog = StackedAbove(diagram, &window);
       }},
      {100,
       [&] {
         // Escape, typed into the save dialog once it shows, closes it.
         QTimer::singleShot(1000, &window, [&] {
           const bool shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
           Output("xdotool", {"key", "Escape"});
           QTest::qWait(300);
           closedByEscape = shown && !QApplication::activeModalWidget();
           if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
         });
         diagram->SaveSvg();
       }},
      {300,
       [&] {
         SettleOnTheMainWindow();
         afterDialog = StackedAbove(diagram, &window);
         QTest::keyClick(&window, Qt::Key_F1);
         ClickAt(clock);
       }},
      {300,
       [&] {
         SettleOnTheMainWindow();
         helpAfterClick = StackedAbove(window.Help(), &window);
         QTest::keyClick(&window, Qt::Key_Escape);
       }},
  });
  window.RunMenuCommand(CommandId::StartRun);

  EXPECT_FALSE(window.workspace().app.ToolActive);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(afterOpening);
  EXPECT_FALSE(activeAfterOpening) << "the keys stay with the main window";
  EXPECT_TRUE(afterClick) << "after a click on the clock";
  EXPECT_TRUE(beforeDialog);
  EXPECT_TRUE(closedByEscape);
  EXPECT_TRUE(afterDialog) << "after the save dialog";
  EXPECT_TRUE(helpAfterClick) << "the help, after a click on the clock";
  EXPECT_GE(window.Diagram()->Record()->Steps(), 3) << "the clicks on the clock were steps";

  // Right of the drawing, frame included, and on the screen.
  EXPECT_FALSE(diagramFrame.intersects(drawing))
      << "drawing " << drawing.x() << "," << drawing.y() << " frame " << diagramFrame.x() << ","
      << diagramFrame.y() << " " << diagramFrame.width() << "x" << diagramFrame.height();
  EXPECT_TRUE(window.screen()->availableGeometry().contains(diagramFrame));
  EXPECT_GE(diagramFrame.width(), 400);
}

// The GRAFCET window, whose buttons need more room than the help's, opens
// whole on the screen: right of the drawing when the screen is wide enough
// (1366 pixels), over the drawing on a narrower one (1280 pixels, which
// desktop.narrow runs this on), never past the screen's edge.
TEST_F(UnderWindowManager, TheGrafcetWindowOpensWholeOnTheScreen) {
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Output("xprop", {"-id", QString::number(window.winId()), "_NET_WM_STATE"})
            .contains("_NET_WM_STATE_MAXIMIZED_HORZ");
      },
      5000))
      << "the main window is maximised";
  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
  GrafcetWindow* chart = window.Grafcet();
  ASSERT_TRUE(chart && chart->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chart));
  // The frame is known once the window manager has put it round the window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return chart->frameGeometry() != chart->geometry(); }, 5000));
  QTest::qWait(300);
  const QRect frame = chart->frameGeometry();
  const QRect screen = window.screen()->availableGeometry();
  const QRect drawing(window.Image()->mapToGlobal(QPoint(0, 0)), QSize(797, 551));
  EXPECT_TRUE(screen.contains(frame))
      << "screen " << screen.width() << "x" << screen.height() << " frame " << frame.x() << ","
      << frame.y() << " " << frame.width() << "x" << frame.height();
  if (screen.width() >= 1366) {
    EXPECT_FALSE(frame.intersects(drawing)) << "right of the drawing";
  }
  // All its buttons shown.
  EXPECT_GE(chart->width(), chart->minimumSizeHint().width());
}

}  // namespace
}  // namespace vorn
