// The lessons of the timer, the counter and the flow controls in the real
// main window, run from the keyboard alone (Tab onto a button or the clock,
// Space clicks it): after each step the symbol shows the count the rule
// gives, pixel for pixel as the symbol's drawer draws that count, the rod
// moves at the pace of its flow controls, and the run is the one vorn-cli
// makes of the lesson's clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "picture/raster_surface.h"
#include "render/pixel_rounding.h"
#include "render/redraw.h"
#include "shell/main_window.h"
#include "support/example_lessons.h"
#include "support/gui_app.h"
#include "support/headless_run.h"

namespace vorn {
namespace {

// A key of the run, and whether it clicks the clock (a time step).
struct Key {
  Qt::Key key;
  bool shift = false;
  bool step = false;
};
const Key Tab{Qt::Key_Tab}, BackTab{Qt::Key_Tab, true}, Press{Qt::Key_Space};

std::vector<Key> Steps(int n) {
  return std::vector<Key>(static_cast<std::size_t>(n), Key{Qt::Key_Space, false, true});
}
std::vector<Key> Keys(std::initializer_list<std::vector<Key>> parts) {
  std::vector<Key> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The symbol that shows a count: a control element (a timer) or a memory
// record (a counter), and the part of it that shows its state, in circuit
// units from its origin.
struct Shown {
  bool counter;
  int index;
  double left, top, right, bottom;
};

struct Lesson {
  const char* name;
  const char* file;
  std::vector<Key> keys;       // the same clicks as the lesson's actions
  std::vector<int> counts;     // after each step, from step 1; none for no symbol
  std::vector<int> positions;  // of the piston after each step, from step 1
  Shown shown{};
};

void PrintTo(const Lesson& lesson, std::ostream* out) {
  *out << lesson.file;
}

std::vector<int> Range(int from, int to) {  // both included, either way
  std::vector<int> r;
  for (int v = from;; v += from < to ? 1 : -1) {
    r.push_back(v);
    if (v == to) break;
  }
  return r;
}
std::vector<int> Same(int value, int n) {
  return std::vector<int>(static_cast<std::size_t>(n), value);
}
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<Lesson> Lessons() {
  std::vector<int> slowOut;  // one position every three steps
  for (int t = 1; t <= 21; ++t) slowOut.push_back(2 + t / 3);
  return {
      // "Marche" (element 1) on, then the clock. a1 is touched at step 7,
      // the timer counts from step 9 to its delay, 5, and the rod leaves at
      // step 13; the count starts again once the rod has left a1.
      {"Timer",
       "07_temporisation.vrn",
       Keys({{Tab, Press, Tab}, Steps(26)}),
       Join({Same(0, 8), Range(1, 5), {5}, Same(0, 12)}),
       Join({Range(3, 9), Same(9, 5), Range(8, 2), Range(3, 9)}),
       // The frame's inside under the check valve: its count and its cells,
       // which slide over while its output is on.
       {false, 4, -72, 5, 56, 33}},
      // The clock (after "RAZ", element 4), three cycles and the stop; back
      // onto "RAZ", pressed, and the clock again.
      {"Counter",
       "08_compteur.vrn",
       Keys({{Tab, Tab}, Steps(44), {BackTab, Press, Tab}, Steps(8)}),
       Join({Same(0, 8), Same(1, 14), Same(2, 14), Same(3, 9), Same(0, 7)}),
       Join({Range(3, 9), Range(8, 2), Range(3, 9), Range(8, 2), Range(3, 9), Range(8, 2),
             Same(2, 3), Range(3, 9)}),
       // The box right of its C and R: its count and the lamp of its output.
       {true, 1, -18, 1, 35, 28}},
      // "Sortie" (element 1), "Rentrée" (2) and the clock; 21 steps, back
      // onto "Rentrée", pressed, then the clock for 7.
      {"FlowControls",
       "09_vitesse.vrn",
       Keys({{Tab, Press, Tab, Tab}, Steps(21), {BackTab, Press, Tab}, Steps(7)}),
       {},
       Join({slowOut, Range(8, 2)})},
  };
}

class TimedLessonsWindowTest : public ::testing::TestWithParam<Lesson> {
 protected:
  static void SetUpTestSuite() { test::EnsureWidgetApplication(); }

  static QAction* Item(MainWindow& w, const QString& caption) {
    for (QAction* a : w.menuBar()->actions())
      if (a->text() == caption) return a;
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
  }

  // Each key in turn from the event loop run mode waits in, then Escape;
  // `after` called once each click on the clock has been taken, before the
  // next key.
  static void Later(QObject* context, std::vector<Key> keys, std::function<void()> after,
                    bool stepped = false) {
    QTimer::singleShot(20, context, [context, keys, after, stepped]() mutable {
      if (stepped) after();
      QWidget* to = QApplication::focusWidget();
      if (keys.empty()) {
        QTest::keyClick(to, Qt::Key_Escape);
        return;
      }
      const Key k = keys.front();
      keys.erase(keys.begin());
      QTest::keyClick(to, k.key, k.shift ? Qt::ShiftModifier : Qt::NoModifier);
      Later(context, std::move(keys), std::move(after), k.step);
    });
  }
};

// The pixels of `shown` in `image`, drawn at `zoom`.
QImage Part(const QImage& image, const Shown& shown, const Circuit& c, float zoom) {
  const float x = shown.counter ? c.memory[shown.index].x : c.controlElement[shown.index].x;
  const float y = shown.counter ? c.memory[shown.index].y : c.controlElement[shown.index].y;
  const auto pixel = [zoom](double v) { return ToPixel(static_cast<float>(v), zoom); };
  return image.copy(QRect(QPoint(pixel(x + shown.left), pixel(y + shown.top)),
                          QPoint(pixel(x + shown.right), pixel(y + shown.bottom))));
}

// The symbol alone as its drawer draws it during a run in state `run`.
QImage Drawn(const Circuit& c, const Shown& shown, float zoom, const ElementRunState& run) {
  RasterSurface surface;
  DrawState d;
  d.DrawSurface = &surface;
  d.ZoomFactor = zoom;
  if (shown.counter)
    DrawMemory(c, d, shown.index, MemoryColour, false, &run);
  else
    DrawControlElement(c, d, shown.index, Black, false, &run);
  return Part(surface.Image(), shown, c, zoom);
}

int Differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y);
    }
  return differing;
}

TEST_P(TimedLessonsWindowTest, TheKeyboardRunsItAndTheSymbolShowsTheCount) {
  const Lesson& lesson = GetParam();
  const std::string path = std::string(VORN_EXAMPLES) + "/" + lesson.file;
  MainWindow window{{path}};
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Workspace& ws = window.workspace();
  auto expected = std::make_unique<Circuit>(ws.circuit);
  test::RunHeadless(*expected, test::LessonActions(lesson.file));

  std::vector<int> counts, positions;
  std::vector<QImage> seen, drawn;
  const Shown& shown = lesson.shown;
  Later(&window, lesson.keys, [&] {
    positions.push_back(ws.circuit.cylinder[1].position);
    if (lesson.counts.empty()) return;
    const ElementRunState& run = shown.counter ? ws.circuit.memory.Extra(shown.index).run
                                               : ws.circuit.controlElement.Extra(shown.index).run;
    counts.push_back(run.count);
    seen.push_back(Part(window.Bitmap().Image(), shown, ws.circuit, ws.draw.ZoomFactor));
    drawn.push_back(Drawn(ws.circuit, shown, ws.draw.ZoomFactor, run));
  });
  Item(window, "Exécuter")->trigger();

  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_EQ(positions, lesson.positions);
  EXPECT_EQ(counts, lesson.counts);
  for (std::size_t s = 0; s < seen.size(); ++s) {
    SCOPED_TRACE("step " + std::to_string(s + 1));
    EXPECT_EQ(Differing(seen[s], drawn[s]), 0) << "the symbol shows " << counts[s];
    // What is seen changes with the count: the pixels tell it.
    if (s > 0 && counts[s] != counts[s - 1]) {
      EXPECT_NE(seen[s], seen[s - 1]);
    }
  }
  EXPECT_EQ(SerializeCircuit(ws.circuit), SerializeCircuit(*expected));
}

INSTANTIATE_TEST_SUITE_P(Lessons, TimedLessonsWindowTest, ::testing::ValuesIn(Lessons()),
                         [](const ::testing::TestParamInfo<Lesson>& lesson) {
                           return std::string(lesson.param.name);
                         });

}  // namespace
}  // namespace vorn
