// A timer and a counter show their count against their setting while run
// mode runs: from the first cycle on, and again whenever a time step changes
// what they show, the old picture erased in white first; a time step that
// changes nothing of them draws nothing of them. The run states are set by
// hand here, as the simulation's rules would set them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/redraw.h"
#include "run/run_mode.h"
#include "run_mode_fixture.h"

namespace vorn::test {
namespace {

struct Text {
  std::string text;
  Rgb colour;
  bool operator==(const Text&) const = default;
};

void PrintTo(const Text& t, std::ostream* os) {
  *os << '"' << t.text << "\" in " << std::hex << t.colour;
}

class RunCountsTest : public RunModeTest {
 protected:
  RunCountsTest() {
    AddControlElement(c, elementkind::OnDelayTimer, 1, 200, 100);
    AddCounter(c, 400, 100);
    AddControlElement(c, elementkind::PushButton, 1, 500, 100);
  }

  std::vector<Text> Texts() const {
    std::vector<Text> texts;
    for (const DrawnText& t : surface.texts)
      if (t.text != "C" && t.text != "R") texts.push_back({t.text, t.colour});
    return texts;
  }

  ElementRunState& Timer() { return c.controlElement.Extra(1).run; }
  ElementRunState& Counter() { return c.memory.Extra(1).run; }
};

TEST_F(RunCountsTest, TheCountsShowFromTheFirstCycleAndChangeWithTheTimeSteps) {
  EnterRunMode(ws, view);
  // The settings alone, as the drawing showed them, erased; the counts from 0.
  EXPECT_EQ(Texts(),
            (std::vector<Text>{{"5", White}, {"0/5", Black}, {"3", White}, {"0/3", MemoryColour}}));

  surface.Clear();
  Timer().count = 3;
  Counter().count = 2;
  view.PartsStepped();
  EXPECT_EQ(Texts(), (std::vector<Text>{
                         {"0/5", White}, {"3/5", Black}, {"0/3", White}, {"2/3", MemoryColour}}));

  // Nothing they show changed: nothing of them is drawn.
  surface.Clear();
  Timer().input = 1;
  view.PartsStepped();
  EXPECT_TRUE(surface.lines.empty());
  EXPECT_TRUE(surface.texts.empty());

  // The output alone changes the picture: the timer's cells slide over.
  Timer().output = 1;
  view.PartsStepped();
  EXPECT_EQ(Texts(), (std::vector<Text>{{"3/5", White}, {"3/5", Black}}));
  ASSERT_FALSE(surface.lines.empty());

  // A count changed while the signals went through is caught there too, and
  // a memory report of a counter draws it over its own picture only.
  surface.Clear();
  Counter().count = 3;
  Counter().output = 1;
  view.MemoryUpdated(1);
  view.ControlPassEnded(true);
  view.MemoryUpdated(1);
  view.ControlPassEnded(true);
  view.SignalsPropagated();
  EXPECT_EQ(Texts(),
            (std::vector<Text>{{"2/3", White}, {"3/3", MemoryColour}, {"3/3", MemoryColour}}));

  // Leaving, the full redraw shows the settings alone again.
  surface.Clear();
  LeaveRunMode(ws);
  EXPECT_EQ(Texts(), (std::vector<Text>{{"5", Black}, {"3", Black}}));
}

// A click on a timer in a run works nothing: its saved position stays, and
// its symbol keeps its count.
TEST_F(RunCountsTest, AClickOnATimerChangesNothing) {
  EnterRunMode(ws, view);
  Timer().count = 4;
  view.PartsStepped();
  surface.Clear();
  const std::uint8_t position = ws.circuit.controlElement[1].position;
  RunClick(ws, view, {pick::ControlElement, 1});
  EXPECT_EQ(ws.circuit.controlElement[1].position, position);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace vorn::test
