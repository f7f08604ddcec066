// Ctrl+G in the real main window: the "GRAFCET" tool window opens over it;
// its buttons, Tab and Enter with the dialog's fields typed in write the
// example lesson's chart from an empty one, one change for undo each, which
// Ctrl+Z in the main window takes back and the chart shows at once.
#include "shell/grafcet_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock.h"
#include "commands/grafcet_commands.h"
#include "grafcet/chart_layout.h"
#include "grafcet/chart_text.h"
#include "model/circuit_file.h"
#include "model/part_names.h"
#include "render/pixel_rounding.h"
#include "shell/image_view.h"
#include "shell/main_window.h"
#include "support/cli_runner.h"
#include "support/example_circuits.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"
#include "support/timed_script.h"

namespace vorn {
namespace {

QPushButton* Button(const MainWindow& window, ChartCommand command) {
  for (std::size_t i = 0; i < std::size(ChartButtons); ++i)
    if (ChartButtons[i].command == command) return window.Grafcet()->Buttons()[i];
  return nullptr;
}

// Enter on the selection, the first field of its dialog typed over.
void EditSelection(const MainWindow& window, const QString& typed) {
  test::WhenModalShows([typed](QWidget* modal) {
    QLineEdit* first = modal->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(first, nullptr);
    first->selectAll();
    QTest::keyClicks(first, typed);
    QTest::keyClick(first, Qt::Key_Return);
  });
  QTest::keyClick(window.Grafcet()->ChartWidget(), Qt::Key_Return);
}

// The lesson's cycle written in the open window as a teacher does: five
// steps and the loop by the buttons, then down the chart from its top with
// Tab (step 0, transition 0, step 1, ...), each action and receptivity
// typed into its dialog.
void WriteTheLessonsChart(const MainWindow& window) {
  for (int i = 0; i < 5; ++i)
    QTest::mouseClick(Button(window, ChartCommand::AppendStep), Qt::LeftButton);
  QTest::mouseClick(Button(window, ChartCommand::CloseLoop), Qt::LeftButton);
  QWidget* area = window.Grafcet()->ChartWidget();
  const char* receptivities[] = {"m.a0.b0", "a1", "b1", "a0", "b0"};
  const char* actions[] = {"A+", "B+", "A-", "B-"};
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1, 1));
  for (int k = 0; k < 5; ++k) {
    QTest::keyClick(area, Qt::Key_Tab);  // step k, then its transition
    if (k > 0) EditSelection(window, actions[k - 1]);
    QTest::keyClick(area, Qt::Key_Tab);
    EditSelection(window, receptivities[k]);
  }
}

class GrafcetWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  GrafcetWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  MainWindow window{{}};
};

TEST_F(GrafcetWindowTest, TheLessonsChartIsWrittenInTheWindowAndUndoneFromTheMainOne) {
  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
  GrafcetWindow* chart = window.Grafcet();
  ASSERT_TRUE(chart && chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "GRAFCET");
  EXPECT_EQ(chart->windowType(), Qt::Tool);
  // Opened by the key, the chart takes the editor's keys at once.
  EXPECT_EQ(chart->ChartWidget()->focusPolicy(), Qt::StrongFocus);
  EXPECT_TRUE(QTest::qWaitFor([&] { return chart->ChartWidget()->hasFocus(); }, 2000));

  WriteTheLessonsChart(window);
  QWidget* area = chart->ChartWidget();
  const Grafcet& g = window.workspace().circuit.grafcet;
  test::ExampleBuilder lesson;
  test::BuildGrafcetCycle(lesson);
  EXPECT_TRUE(SameChart(g, lesson.circuit().grafcet));
  const QImage written = chart->Picture();

  // Ctrl+Z in the main window: the last receptivity goes, the chart shows it.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(TextOf(g.transition[5].receptivity), "");
  EXPECT_NE(chart->Picture(), written);
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(SameChart(g, lesson.circuit().grafcet));
  EXPECT_EQ(chart->Picture(), written);

  // Ctrl+G from the chart's own window goes to the main one: it closes.
  QTest::keyClick(area, Qt::Key_G, Qt::ControlModifier);
  EXPECT_FALSE(chart->isVisible());
}

// The steps whose square in the chart's picture `running` differs from the
// same chart drawn outside the run, as "2" or "2+5": the tokens it shows.
std::string StepsWithATokenShown(const Circuit& c, const QImage& idle, const QImage& running) {
  const GrafcetLayout layout = ViewOfChart(c).layout;
  std::string shown;
  int changedOutsideTheSquares = 0;
  std::vector<bool> marked(layout.steps.size(), false);
  for (int y = 0; y < running.height(); ++y)
    for (int x = 0; x < running.width(); ++x) {
      if (running.pixel(x, y) == idle.pixel(x, y)) continue;
      bool inside = false;
      for (std::size_t s = 1; s < layout.steps.size(); ++s) {
        const ChartBox& box = layout.steps[s].square;
        if (x >= box.x && x < box.Right() && y >= box.y && y < box.Bottom()) {
          marked[s] = true;
          inside = true;
        }
      }
      changedOutsideTheSquares += !inside;
    }
  for (std::size_t s = 1; s < marked.size(); ++s)
    if (marked[s]) shown += (shown.empty() ? "" : "+") + std::to_string(c.grafcet.step[s].number);
  if (changedOutsideTheSquares > 0) shown += " (and elsewhere)";
  return shown;
}

// The last column of each line of a trace after its heading.
std::vector<std::string> GrafcetColumn(const std::string& csv) {
  std::vector<std::string> column;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_TRUE(line.ends_with(",grafcet")) << line;
  while (std::getline(lines, line)) column.push_back(line.substr(line.rfind(',') + 1));
  return column;
}

// The lesson's circuit opened with no chart: its chart written in the window,
// saved by Ctrl+S, is the shipped file, and the run by clicks on "m" and the
// clock moves the window's tokens as `vorn-cli trace` moves its column.
TEST(GrafcetLessonWindow, WrittenSavedAndRunByClicksAsTheShippedLesson) {
  test::EnsureWidgetApplication();
  test::TempDir dir;
  const std::string shipped = std::string(VORN_EXAMPLES) + "/10_grafcet.vrn";
  const std::string plan = dir.File("cycle.vrn");
  {
    auto without = std::make_unique<Circuit>();
    ASSERT_EQ(LoadCircuitFile(shipped, *without), std::nullopt);
    ASSERT_GT(without->grafcet.stepCount, 0);
    without->grafcet = {};
    ASSERT_EQ(SaveCircuitFile(plan, *without), std::nullopt);
  }
  MainWindow window{{plan}};
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Workspace& ws = window.workspace();
  QTimer::singleShot(15000, &window, [&ws] {
    if (!ws.app.ToolActive) return;
    ADD_FAILURE() << "run mode was still running after 15 s";
    ws.input.RightButton = true;
  });

  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
  GrafcetWindow* chart = window.Grafcet();
  ASSERT_TRUE(chart && chart->isVisible());
  // Whole on the screen, however little room the drawing leaves beside it.
  const QRect screen = chart->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(chart->frameGeometry()))
      << "screen " << screen.width() << "x" << screen.height() << ", window at "
      << chart->frameGeometry().x() << "," << chart->frameGeometry().y() << " "
      << chart->frameGeometry().width() << "x" << chart->frameGeometry().height();

  WriteTheLessonsChart(window);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(ws.app.CircuitModified);
  auto saved = std::make_unique<Circuit>();
  ASSERT_EQ(LoadCircuitFile(plan, *saved), std::nullopt);
  auto lesson = std::make_unique<Circuit>();
  ASSERT_EQ(LoadCircuitFile(shipped, *lesson), std::nullopt);
  EXPECT_TRUE(SameChart(saved->grafcet, lesson->grafcet));
  EXPECT_EQ(test::ReadBytes(plan), test::ReadBytes(shipped)) << "the whole file, byte for byte";

  // "Exécuter" clicked in the menu bar; "m" once, then the clock 29 times,
  // the chart's tokens read after each step; Escape ends the run.
  const QImage idle = chart->Picture().copy();
  constexpr int Steps = 29;
  std::vector<std::string> shown, active;
  const auto read = [&] {
    shown.push_back(StepsWithATokenShown(ws.circuit, idle, chart->Picture()));
    std::string steps;
    for (int s = 1; s <= ws.circuit.grafcet.stepCount; ++s)
      if (ws.circuit.grafcet.run.active[s] != 0)
        steps += (steps.empty() ? "" : "+") + std::to_string(ws.circuit.grafcet.step[s].number);
    active.push_back(steps);
  };
  const auto click = [&window](QPoint pixel) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.Image()->mapTo(&window, pixel));
  };
  const float zoom = ws.draw.ZoomFactor;
  const ControlElement& m = ws.circuit.controlElement[1];
  ASSERT_EQ(PartNameUtf8(ws.circuit, table::ControlElement, 1), "m");
  const QPoint start(ToPixel(m.x, zoom), ToPixel(m.y, zoom));
  const QPoint clock(ToPixel(ClockX, zoom), ToPixel(ClockY, zoom));
  std::vector<test::TimedScript::Timed> actions = {{100, [&] { click(start); }}};
  for (int s = 0; s < Steps; ++s)
    actions.push_back({20, [&] {
                         read();
                         click(clock);
                       }});
  actions.push_back({20, [&] {
                       read();
                       QTest::keyClick(&window, Qt::Key_Escape);
                     }});
  test::TimedScript script;
  script.Start(&window, std::move(actions));
  QMenuBar* bar = window.menuBar();
  QAction* run = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == QString::fromUtf8("Exécuter")) run = a;
  ASSERT_NE(run, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(run).center());
  EXPECT_FALSE(ws.app.ToolActive);

  std::vector<std::string> args = {"trace", plan, "element:1"};
  for (int s = 0; s < Steps; ++s) args.push_back("step");
  const test::CliResult trace = test::RunCli(args);
  ASSERT_EQ(trace.status, 0) << trace.err;
  const std::vector<std::string> column = GrafcetColumn(trace.out);
  ASSERT_EQ(column.size(), static_cast<std::size_t>(Steps + 1));
  EXPECT_EQ(active, column) << "the run's active steps, step by step";
  EXPECT_EQ(shown, column) << "the tokens in the window, step by step";
  // The chart moves on at the steps the limit switches are reached.
  const std::pair<int, const char*> changes[] = {
      {1, "1"}, {8, "2"}, {15, "3"}, {22, "4"}, {29, "0"}};
  for (const auto& [step, situation] : changes) {
    EXPECT_EQ(column[static_cast<std::size_t>(step)], situation) << step;
    EXPECT_NE(column[static_cast<std::size_t>(step - 1)], situation) << step;
  }
}

}  // namespace
}  // namespace vorn
