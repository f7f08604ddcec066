/*
 * Checks how DrawClock turns the host's time of day into two hands on a dial, and when it draws at
 * all. A scripted host supplies the time and a recording surface keeps each drawing call for
 * inspection. The hour and minute last shown stay in the workspace between calls: they tell which
 * hands to erase and whether anything has changed.
 */
#include "clock/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/recording_surface.h"
#include "support/scripted_host.h"

namespace vorn {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  ClockTest() : host(ws.input) {
    ws.host = &host;
    ws.draw.DrawSurface = &surface;
    ws.draw.ZoomFactor = 1.0f;
  }

  // The host gives the time as a fraction of a day, so 3.0 hours becomes 0.125. The false asks for
  // a drawing only if the time shown has changed.
  void ShowTime(double hours) {
    host.timeOfDay = hours / 24.0;
    DrawClock(ws, false, ClockX, ClockY);
  }

  // Declared before the host, whose constructor takes ws.input: members are initialised in
  // declaration order.
  std::unique_ptr<Workspace> owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  test::RecordingSurface surface;
  test::ScriptedHost host;
};

TEST_F(ClockTest, HandsFollowTheTimeOfDayOnATwelveHourDial) {
  struct Case {
    double hours;
    int hour;
    int minute;
  };
  // 15.5 hours wraps to 3 and 30 minutes; 23.9 gives 11 and 0.9 * 60 = 54. A minute rounded up to
  // 60 does not carry into the hour.
  const std::vector<Case> cases = {
      {3.0, 3, 0},
      {15.5, 3, 30},
      {12.0, 0, 0},
      {10.125, 10, 8},             // 7.5 minutes: halves go to the even minute
      {10.375, 10, 22},            // 22.5 minutes
      {10.0 + 59.6 / 60, 10, 60},  // the minute may reach 60
      {23.9, 11, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    // Also makes each case redraw, as an unchanged time would leave the fields untouched.
    ws.app.ClockHour = 7;  // a time none of the cases shows
    ws.app.ClockMinute = 1;
    ShowTime(c.hours);
    EXPECT_EQ(ws.app.ClockHour, c.hour);
    EXPECT_EQ(ws.app.ClockMinute, c.minute);
  }
}

TEST_F(ClockTest, OldHandsAreErasedInWhiteAndTheNewOnesDrawnInGreen) {
  ws.app.ClockHour = 0;
  ws.app.ClockMinute = 0;
  ShowTime(3.0);
  ASSERT_EQ(surface.lines.size(), 4u);
  auto ends = [&](int i) {
    const test::DrawnLine& l = surface.lines[static_cast<std::size_t>(i)];
    return std::vector<int>{l.from.x, l.from.y, l.to.x, l.to.y, static_cast<int>(l.pen.colour)};
  };
  // Both hands start at the centre (20, 30); the hour hand is 12 long and the minute hand 18. The
  // minute hand stays at 0 yet is erased and redrawn, so the white lines must come before the
  // green ones.
  EXPECT_EQ(ends(0), (std::vector<int>{20, 30, 20, 18, 0xFFFFFF}));  // hour hand at noon
  EXPECT_EQ(ends(1), (std::vector<int>{20, 30, 20, 12, 0xFFFFFF}));  // minute hand at 0
  EXPECT_EQ(ends(2), (std::vector<int>{20, 30, 32, 30, 0x8000}));    // three o'clock
  EXPECT_EQ(ends(3), (std::vector<int>{20, 30, 20, 12, 0x8000}));
  ASSERT_EQ(surface.ellipses.size(), 1u);
  EXPECT_EQ(surface.ellipses[0].x1, 0);
  EXPECT_EQ(surface.ellipses[0].y1, 10);
  EXPECT_EQ(surface.ellipses[0].x2, 40);
  EXPECT_EQ(surface.ellipses[0].y2, 50);
  EXPECT_EQ(surface.ellipses[0].pen.colour, 0x8000u);
  ASSERT_EQ(surface.polygons.size(), 1u);
  EXPECT_EQ(surface.polygons[0].brush.colour, 0x8000u);
  EXPECT_EQ(ws.draw.DrawColor, 0u);
}

TEST_F(ClockTest, UnchangedMinuteDrawsNothingUnlessForced) {
  ShowTime(8.25);
  const std::size_t calls = surface.calls.size();
  ASSERT_GT(calls, 0u);
  // 15.2 minutes rounds to 15, the minute already shown.
  ShowTime(8.25 + 0.2 / 60);  // same minute
  EXPECT_EQ(surface.calls.size(), calls);
  DrawClock(ws, true, ClockX, ClockY);
  EXPECT_EQ(surface.ellipses.size(), 2u);
}

TEST_F(ClockTest, ClockScalesWithTheZoom) {
  ws.draw.ZoomFactor = 2.0f;
  DrawClock(ws, true, ClockX, ClockY);
  ASSERT_EQ(surface.ellipses.size(), 1u);
  EXPECT_EQ(surface.ellipses[0].x1, 0);
  // The position scales along with the size: the top edge goes from 10 to 20 and the bottom from
  // 50 to 100.
  EXPECT_EQ(surface.ellipses[0].y1, 20);
  EXPECT_EQ(surface.ellipses[0].x2, 80);
  EXPECT_EQ(surface.ellipses[0].y2, 100);
}

}  // namespace
}  // namespace vorn
