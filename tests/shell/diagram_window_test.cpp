// The "Diagramme des phases" window in the real program: Ctrl+D opens it
// during run mode and after it until the circuit changes, it follows each
// click on the clock, Ctrl+D or its close box closes it, the main window keeps
// its keys, a long run stays navigable, and its "Imprimer..." prints the
// lesson sheet with the run's diagram, but not while a tool runs.
#include "shell/diagram_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock.h"
#include "commands/command_table.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/pdf_reading.h"
#include "support/print_preview.h"
#include "support/temp_dir.h"
#include "support/timed_script.h"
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

  // A press or a release of the left button through the window system, as a
  // real button does it: the program's view of the physical button follows.
  static void Press(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
  }
  static void Release(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
  }
  QPoint ClockPixel() const {
    const float zoom = ws.draw.ZoomFactor;
    return {ToPixel(ClockX, zoom), ToPixel(ClockY, zoom)};
  }
  int Steps() const { return window.Diagram()->Record()->Steps(); }

  // Run mode from the menu, two clicks on the clock, then Escape.
  void RunTwoClockSteps() {
    QTimer::singleShot(200, &window, [this] { TapClock(); });
    QTimer::singleShot(700, &window, [this] { TapClock(); });
    QTimer::singleShot(1200, &window, [this] { QTest::keyClick(&window, Qt::Key_Escape); });
    window.RunMenuCommand(CommandId::StartRun);
  }

  // The actions run from the event loop run mode waits in.
  void Script(std::vector<test::TimedScript::Timed> actions) {
    script_.Start(&window, std::move(actions));
  }

  MainWindow window{{}};
  Workspace& ws = window.workspace();

 private:
  test::TimedScript script_;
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
  window.RunMenuCommand(CommandId::StartRun);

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
  RunTwoClockSteps();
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

// While run mode waits, a press anywhere but on the drawing (the diagram
// window, its scroll bar, "Retour") is no click: it takes no step, held or
// not. A press held on the clock still repeats.
TEST_F(DiagramWindowTest, OnlyAPressOnTheDrawingTakesStepsOrRepeats) {
  ImageView* image = window.Image();
  QWidget* viewport = nullptr;
  QScrollBar* bar = nullptr;
  QAction* retour = nullptr;
  for (QAction* a : window.menuBar()->actions())
    if (a->text() == "Retour") retour = a;
  ASSERT_NE(retour, nullptr);
  // Wide enough for the whole menu bar.
  window.resize(window.menuBar()->sizeHint().width() + 40, window.height());
  QTest::qWait(50);
  const QPoint onRetour = window.menuBar()->actionGeometry(retour).center();
  QPoint empty, onBar;
  bool barShown = false;
  int afterTap = 0, afterPressesElsewhere = 0, afterHoldOnClock = 0;

  Script({
      {200,
       [&] {
         CtrlD();
         // Low enough for a scroll bar down its side.
         window.Diagram()->resize(420, 90);
       }},
      {300,
       [&] {
         viewport = window.Diagram()->viewport();
         empty = QPoint(viewport->width() - 15, viewport->height() / 2);
         bar = window.Diagram()->verticalScrollBar();
         barShown = bar->isVisible();
         onBar = bar->rect().center();
         Press(image, ClockPixel());
         Release(image, ClockPixel());
       }},
      // Long after the drawing's last press and release, as the timer counts.
      {1000,
       [&] {
         afterTap = Steps();
         Press(viewport, empty);
       }},
      {250, [&] { Release(viewport, empty); }},
      {250, [&] { Press(viewport, empty); }},
      {250, [&] { Release(viewport, empty); }},
      {250, [&] { Press(viewport, empty); }},
      {250, [&] { Release(viewport, empty); }},
      {300, [&] { Press(bar, onBar); }},
      {2000, [&] { Release(bar, onBar); }},
      {300,
       [&] {
         afterPressesElsewhere = Steps();
         Press(image, ClockPixel());
       }},
      {1500, [&] { Release(image, ClockPixel()); }},
      {300, [&] { afterHoldOnClock = Steps(); }},
      {1000, [&] { Press(window.menuBar(), onRetour); }},
      {400, [&] { Release(window.menuBar(), onRetour); }},
  });
  window.RunMenuCommand(CommandId::StartRun);

  EXPECT_FALSE(ws.app.ToolActive) << "ended by \"Retour\"";
  EXPECT_TRUE(barShown);
  EXPECT_EQ(afterTap, 2);
  EXPECT_EQ(afterPressesElsewhere, afterTap) << "clicks and a hold outside the drawing";
  EXPECT_GE(afterHoldOnClock - afterPressesElsewhere, 4) << "one at the press, then repeats";
  EXPECT_EQ(window.Diagram()->Record()->Steps(), afterHoldOnClock) << "the press on \"Retour\"";
}

// After a run, "Imprimer..." of the window's menu prints the lesson sheet
// with the run's diagram beside the circuit, the sheet vorn-cli pdf writes
// for the same run; Ctrl+Shift+P puts the diagram on a page of its own.
TEST_F(DiagramWindowTest, PrintsTheRunsDiagramBesideTheCircuitOrOnAPageOfItsOwn) {
  test::TempDir dir;
  const std::string input = dir.File("plan.vrn");
  ASSERT_FALSE(SaveCircuitFile(input, ws.circuit).has_value());
  RunTwoClockSteps();
  CtrlD();
  ASSERT_TRUE(DiagramShown());
  DiagramWindow* diagram = window.Diagram();

  QStringList captions;
  bool printEnabled = false;
  QTimer::singleShot(100, diagram, [&] {
    for (QWidget* shown : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(shown);
      if (menu == nullptr || !menu->isVisible()) continue;
      for (QAction* a : menu->actions()) captions << a->text();
      printEnabled = menu->actions().size() == 3 && menu->actions()[2]->isEnabled();
      menu->close();
    }
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 20),
                              diagram->mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(diagram->viewport(), &menuEvent);
  EXPECT_EQ(captions, QStringList({"Enregistrer le diagramme (.SVG)",
                                   "Enregistrer le diagramme (.PNG)", "Imprimer..."}));
  EXPECT_TRUE(printEnabled);

  const std::string beside = dir.File("beside.pdf");
  EXPECT_FALSE(test::PrintFromPreview([&] { diagram->Print(); }, beside).isEmpty());
  EXPECT_EQ(test::ReadPdfInfo(beside).pages, 1);
  const std::string text = test::PdfText(beside);
  for (const char* part : {"Diagramme des phases", "Vérin 1", "Sans titre", "Nom :"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
  // The sheet vorn-cli writes for the same run, but for its title.
  const std::string written = dir.File("cli.pdf");
  const test::CliResult r = test::RunCli({"pdf", input, written, "step", "step"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string cliText = test::PdfText(written);
  const std::size_t name = cliText.find("plan.vrn");
  ASSERT_NE(name, std::string::npos);
  EXPECT_EQ(cliText.replace(name, 8, "Sans titre"), text);

  const std::string apart = dir.File("apart.pdf");
  EXPECT_FALSE(
      test::PrintFromPreview(
          [&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); },
          apart)
          .isEmpty());
  EXPECT_EQ(test::ReadPdfInfo(apart).pages, 2);
  EXPECT_EQ(test::PdfText(apart, 1).find("Diagramme des phases"), std::string::npos);
  EXPECT_NE(test::PdfText(apart, 2).find("Diagramme des phases"), std::string::npos);
}

// While run mode runs, neither Ctrl+P nor "Imprimer..." prints; after it
// both do.
TEST_F(DiagramWindowTest, NothingPrintsWhileAToolRuns) {
  bool previewShown = false, diagramMayPrint = true;
  // A preview that opened anyway is closed, so that the run can end.
  const auto closePreview = [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      previewShown = true;
      modal->close();
    }
  };
  QTimer::singleShot(200, &window, [&] {
    CtrlD();
    QTimer::singleShot(300, closePreview);
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QTimer::singleShot(300, closePreview);
    window.Diagram()->Print();
    diagramMayPrint = window.Diagram()->MayPrint();
  });
  QTimer::singleShot(1200, &window, [&] { QTest::keyClick(&window, Qt::Key_Escape); });
  window.RunMenuCommand(CommandId::StartRun);
  EXPECT_FALSE(previewShown);
  EXPECT_FALSE(diagramMayPrint);
  EXPECT_TRUE(window.Diagram()->MayPrint());
  test::TempDir dir;
  EXPECT_FALSE(
      test::PrintFromPreview([&] { QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier); },
                             dir.File("after.pdf"))
          .isEmpty());
}

// 600 steps: compressed, they no longer fit, and the scroll bar reaches the last.
TEST(DiagramWindowLongRun, EveryStepStaysReachable) {
  test::EnsureWidgetApplication();
  auto c = std::make_unique<Circuit>();
  AddCylinder(*c, cylinderkind::DoubleActing, 100, 100);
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
