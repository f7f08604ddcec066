// Run mode from the keyboard alone: the next and previous keys move a marker
// over the devices a click operates and the clock, in table order, and the
// click key clicks the one marked, exactly as the mouse would, with the
// marker shown only while run mode waits.
#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "model/circuit_file.h"
#include "picture/raster_surface.h"
#include "render/redraw.h"
#include "run/run_mode.h"
#include "run_mode_fixture.h"

namespace vorn::test {
namespace {

class KeyboardRunTest : public RunModeTest {
 protected:
  // The example, with devices a click does not operate among the others: a
  // valve piloted on its left, a push-button valve against a pilot, a roller
  // switch and an AND cell, and a latching switch and a push-button valve
  // with a detent that it does.
  void BuildMixedCircuit() {
    BuildExample();
    AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Spring, 200, 320, 1);
    AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::RightPilot, 400, 320,
             1);
    AddValve(c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 440, 1);
    AddControlElement(c, elementkind::RollerSwitch, 1, 520, 60);
    AddControlElement(c, elementkind::AndCell, 1, 580, 60);
    AddControlElement(c, elementkind::LatchingSwitch, 1, 640, 60);
    FeedPower(End(pick::Valve, 2, 1));
    FeedControl(End(pick::ControlElement, 4, 2));
  }

  // Runs "Exécuter" on the bitmap from a fresh full redraw and returns what
  // the run left in the records.
  std::vector<std::uint8_t> Run() {
    ws.draw.DrawSurface = &bitmap;
    ws.app.ClockHour = ws.app.ClockMinute = 0;
    Redraw(c, d, false);
    RunMode(ws);
    EXPECT_EQ(host.PendingEvents(), 0u);
    return SerializeCircuit(c);
  }

  RasterSurface bitmap;
};

TEST_F(KeyboardRunTest, TheMarkerGoesOverTheDevicesAClickOperatesThenTheClock) {
  BuildMixedCircuit();
  EXPECT_EQ(KeyboardTargets(c), (std::vector<PickResult>{{pick::Valve, 2},
                                                         {pick::Valve, 4},
                                                         {pick::ControlElement, 1},
                                                         {pick::ControlElement, 4},
                                                         ClockPick}));
  // Forwards round the list, then backwards; from no marker the previous key
  // goes to the clock.
  std::vector<int> marked;
  const auto note = [&] { Then([&] { marked.push_back(ws.input.RunMarked); }); };
  for (int i = 0; i < 6; ++i) {
    host.Key(RunKey::Next);
    note();
  }
  host.Key(RunKey::Previous);
  note();
  host.Key(RunKey::Previous);
  note();
  host.Escape();
  Run();
  EXPECT_EQ(marked, (std::vector<int>{1, 2, 3, 4, 5, 1, 5, 4}));

  // The marker starts afresh with each run; a click key with no marker does
  // nothing: the run leaves what a run cancelled at once leaves.
  const Circuit before = c;
  host.Escape();
  const std::vector<std::uint8_t> cancelled = Run();
  c = before;
  marked.clear();
  host.Key(RunKey::Click);
  host.Key(RunKey::Previous);
  note();
  host.Escape();
  EXPECT_EQ(Run(), cancelled);
  EXPECT_EQ(marked, std::vector<int>{5});
}

// The same run by the keyboard and by the mouse: the records are the same,
// and while run mode waits the bitmaps differ only by the marker, which
// drawing it again takes away.
TEST_F(KeyboardRunTest, TheClickKeyClicksTheMarkedDeviceAsTheMouseDoes) {
  BuildMixedCircuit();
  const Circuit start = c;
  QImage byKeys, byMouse;
  const auto withoutMarker = [&](QImage& into) {
    Then([&] {
      const PickResult marked =
          KeyboardTargets(c)[static_cast<std::size_t>(ws.input.RunMarked - 1)];
      const QImage shown = bitmap.Image().copy();
      DrawKeyboardFrame(ws, marked);
      into = bitmap.Image().copy();
      EXPECT_NE(into, shown) << "the marker is seen";
      DrawKeyboardFrame(ws, marked);
      EXPECT_EQ(bitmap.Image(), shown);
    });
  };

  // The push button of the example and the valve with a detent, then the
  // clock twice.
  host.Key(RunKey::Next).Key(RunKey::Next).Key(RunKey::Next).Key(RunKey::Click);
  host.Key(RunKey::Previous).Key(RunKey::Click);
  host.Key(RunKey::Previous).Key(RunKey::Click);
  withoutMarker(byKeys);
  host.Key(RunKey::Previous).Key(RunKey::Click).Key(RunKey::Click);
  host.Escape();
  const std::vector<std::uint8_t> keyed = Run();
  ASSERT_EQ(c.valve[4].position, 2);

  c = start;
  ClickElement(button);
  ClickValve(4);
  ClickValve(2);
  Then([&] { byMouse = bitmap.Image().copy(); });
  ClickClock();
  ClickClock();
  host.Escape();
  EXPECT_EQ(Run(), keyed);
  EXPECT_EQ(byKeys, byMouse);
}

}  // namespace
}  // namespace vorn::test
