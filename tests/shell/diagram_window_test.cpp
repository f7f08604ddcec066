// The "Diagramme des phases" window in the real program: Ctrl+D opens it
// during run mode and after it until the circuit changes, it follows each
// click on the clock, Ctrl+D or its close box closes it, the main window keeps
// its keys, and a long run stays navigable.
#include "shell/diagram_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>

#include "clock/clock.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"
#include "workspace/headless_host.h"

namespace vorn {
namespace {

class DiagramWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  DiagramWindowTest() {
    // Out one step per click on the clock.
    test::AddFedCylinder(ws.circuit);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer::singleShot(15000, &window, [this] {
      if (!ws.app.ToolActive) return;
      ADD_FAILURE() << "run mode was still running after 15 s";
      ws.input.RightButton = true;
    });
  }

  void CtrlD() { QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier); }
  bool DiagramShown() const { return window.Diagram() && window.Diagram()->isVisible(); }

  void TapClock() {
    const float zoom = ws.draw.ZoomFactor;
    const QPoint at(ToPixel(ClockX, zoom), ToPixel(ClockY, zoom));
    ImageView* image = window.Image();
    const QPointF local(at), global(image->mapToGlobal(at));
    QCoreApplication::postEvent(
        image, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        image, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier));
  }

  MainWindow window{{}};
  Workspace& ws = window.workspace();
};

TEST_F(DiagramWindowTest, OpensDuringRunModeFollowsTheClockAndCloses) {
  CtrlD();
  EXPECT_FALSE(DiagramShown()) << "no run yet, nothing to show";

  bool openedInRun = false, closedByCtrlD = false, closedByBox = false;
  int stepsBefore = 0, stepsAfter = 0;
  QImage before, after;
  QTimer::singleShot(200, &window, [&] {
    CtrlD();
    openedInRun = DiagramShown();
  });
  QTimer::singleShot(700, &window, [&] {
    before = window.Diagram()->Picture().copy();
    stepsBefore = window.Diagram()->Record()->Steps();
    TapClock();
  });
  QTimer::singleShot(1400, &window, [&] {
    // Painted by the run's own wait, without being asked.
    after = window.Diagram()->Picture().copy();
    stepsAfter = window.Diagram()->Record()->Steps();
    CtrlD();
    closedByCtrlD = !DiagramShown();
    CtrlD();
    window.Diagram()->close();  // as its close box does
    closedByBox = !DiagramShown();
    CtrlD();
    // The keys stay with the main window: Escape ends run mode.
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  window.Anime1Click();

  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_TRUE(openedInRun);
  EXPECT_EQ(stepsBefore, 1);
  EXPECT_EQ(stepsAfter, 2);
  EXPECT_EQ(ws.circuit.cylinder[1].position, 3);
  EXPECT_FALSE(before.isNull());
  EXPECT_EQ(before.size(), after.size());
  EXPECT_NE(before, after) << "redrawn after the click";
  EXPECT_TRUE(closedByCtrlD);
  EXPECT_TRUE(closedByBox);

  // After the run it stays open until the circuit changes.
  EXPECT_TRUE(DiagramShown());
  CtrlD();
  EXPECT_FALSE(DiagramShown());
  CtrlD();
  EXPECT_TRUE(DiagramShown());

  // Undoing the run changes the circuit: the record ends with the window.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ws.circuit.cylinder[1].position, 2);
  EXPECT_FALSE(DiagramShown());
  CtrlD();
  EXPECT_FALSE(DiagramShown());
}

TEST_F(DiagramWindowTest, SavesWhatTheCommandLineDrawsForTheSameRun) {
  test::TempDir dir;
  const std::string input = dir.File("plan.vrn");
  ASSERT_FALSE(SaveCircuitFile(input, ws.circuit).has_value());
  QTimer::singleShot(200, &window, [&] { TapClock(); });
  QTimer::singleShot(700, &window, [&] { TapClock(); });
  QTimer::singleShot(1200, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  window.Anime1Click();
  CtrlD();
  ASSERT_TRUE(DiagramShown());
  ASSERT_EQ(window.Diagram()->Record()->Steps(), 3);

  const std::string out = dir.File("phases.svg");
  const test::CliResult r = test::RunCli({"diagram", input, out, "step", "step"});
  ASSERT_EQ(r.status, 0) << r.err;
  QFile file(QString::fromStdString(out));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(window.Diagram()->SvgBytes(), file.readAll().toStdString());
}

// 600 steps: compressed, they no longer fit, and the scroll bar reaches the last.
TEST(DiagramWindowLongRun, EveryStepStaysReachable) {
  test::EnsureWidgetApplication();
  auto c = std::make_unique<Circuit>();
  AddCylinder(*c, 3, 100, 100);
  StepRecord record(*c);
  for (int s = 0; s < 600; ++s) {
    const int phase = s % 14;
    c->cylinder[1].position = static_cast<std::int16_t>(2 + (phase < 7 ? phase : 14 - phase));
    record.Append(*c, {});
  }
  HeadlessHost host;
  DiagramWindow diagram(host, nullptr);
  diagram.SetRecord(&record, *c);
  diagram.resize(900, 300);
  diagram.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&diagram));
  diagram.StepAdded();
  QScrollBar* steps = diagram.horizontalScrollBar();
  ASSERT_GT(steps->maximum(), 0);
  EXPECT_LE(steps->maximum(), 600);

  auto showsCurrentStep = [&] {
    diagram.viewport()->grab();
    const QImage& picture = diagram.Picture();
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixelColor(x, 20) == QColor(0, 0, 255)) return true;
    return false;
  };
  steps->setValue(0);
  EXPECT_FALSE(showsCurrentStep());
  steps->setValue(steps->maximum());
  EXPECT_TRUE(showsCurrentStep());
}

}  // namespace
}  // namespace vorn
