// Ctrl+G in the real main window: the "GRAFCET" tool window opens over it;
// its buttons, Tab and Enter with the dialog's fields typed in write the
// example lesson's chart from an empty one, one change for undo each, which
// Ctrl+Z in the main window takes back and the chart shows at once.
#include "shell/grafcet_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "commands/grafcet_commands.h"
#include "grafcet/chart_text.h"
#include "shell/main_window.h"
#include "support/example_circuits.h"
#include "support/gui_app.h"
#include "support/modal_answer.h"

namespace vorn {
namespace {

class GrafcetWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  GrafcetWindowTest() {
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QPushButton* Button(ChartCommand command) const {
    for (std::size_t i = 0; i < std::size(ChartButtons); ++i)
      if (ChartButtons[i].command == command) return window.Grafcet()->Buttons()[i];
    return nullptr;
  }

  // Enter on the selection, the first field of its dialog typed over.
  void EditSelection(const QString& typed) {
    test::WhenModalShows([typed](QWidget* modal) {
      QLineEdit* first = modal->findChildren<QLineEdit*>().value(0);
      ASSERT_NE(first, nullptr);
      first->selectAll();
      QTest::keyClicks(first, typed);
      QTest::keyClick(first, Qt::Key_Return);
    });
    QTest::keyClick(window.Grafcet()->ChartWidget(), Qt::Key_Return);
  }

  MainWindow window{{}};
};

TEST_F(GrafcetWindowTest, TheLessonsChartIsWrittenInTheWindowAndUndoneFromTheMainOne) {
  QTest::keyClick(&window, Qt::Key_G, Qt::ControlModifier);
  GrafcetWindow* chart = window.Grafcet();
  ASSERT_TRUE(chart && chart->isVisible());
  EXPECT_EQ(chart->windowTitle(), "GRAFCET");
  EXPECT_EQ(chart->windowType(), Qt::Tool);

  for (int i = 0; i < 5; ++i) QTest::mouseClick(Button(ChartCommand::AppendStep), Qt::LeftButton);
  QTest::mouseClick(Button(ChartCommand::CloseLoop), Qt::LeftButton);
  QWidget* area = chart->ChartWidget();
  const Grafcet& g = window.workspace().circuit.grafcet;
  const char* receptivities[] = {"m.a0.b0", "a1", "b1", "a0", "b0"};
  const char* actions[] = {"A+", "B+", "A-", "B-"};
  // Down the chart from its top: step 0, transition 0, step 1, ...
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1, 1));
  for (int k = 0; k < 5; ++k) {
    QTest::keyClick(area, Qt::Key_Tab);  // step k, then its transition
    if (k > 0) EditSelection(actions[k - 1]);
    QTest::keyClick(area, Qt::Key_Tab);
    EditSelection(receptivities[k]);
  }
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

}  // namespace
}  // namespace vorn
