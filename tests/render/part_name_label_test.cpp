// A part's name in the full redraw: beside its symbol at the place its kind
// leaves free, in black at the small text size, right after its symbol, and
// nothing at all for a part without a name.
#include "render/part_name_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/constructors.h"
#include "model/part_names.h"
#include "render/pixel_rounding.h"
#include "render/redraw.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::DrawnText;
using test::RecordingSurface;

// Where the name lies against the point (x, y) of the part, in pixels: each
// bound is checked when given.
struct Bounds {
  std::optional<double> bottomAtMost = std::nullopt;  // units above y
  std::optional<double> topAtLeast = std::nullopt;    // units below y
  std::optional<double> rightAtMost = std::nullopt;   // units left of x
  std::optional<double> leftAt = std::nullopt;        // units from x, when the text starts there
};

struct NameCase {
  const char* what;
  int table;
  std::function<void(Circuit&)> add;
  float x;
  float y;
  Bounds bounds;
};

// The drawing's calls for `c` at zoom 1.1.
std::vector<std::string> Calls(const Circuit& c, RecordingSurface* keep = nullptr) {
  RecordingSurface surface;
  DrawState d;
  d.DrawSurface = &surface;
  DrawCircuit(c, d, false);
  if (keep) *keep = surface;
  return surface.calls;
}

TEST(PartNameLabel, EachKindShowsItsNameBesideItsSymbolAndNothingElseChanges) {
  constexpr float X = 300, Y = 250;
  const std::vector<NameCase> cases = {
      {"cylinder",
       table::Cylinder,
       [](Circuit& c) { AddCylinder(c, cylinderkind::DoubleActing, X, Y); },
       X,
       Y,
       {.bottomAtMost = 20, .leftAt = 0}},
      {"valve",
       table::Valve,
       [](Circuit& c) {
         AddValve(c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, X, Y, 1);
       },
       X,
       Y,
       {.bottomAtMost = 20, .leftAt = 0}},
      {"push button",
       table::ControlElement,
       [](Circuit& c) { AddControlElement(c, elementkind::PushButton, 1, X, Y); },
       X,
       Y,
       {.rightAtMost = 12}},
      {"roller switch",
       table::ControlElement,
       [](Circuit& c) { AddControlElement(c, elementkind::RollerSwitch, 1, X, Y); },
       X,
       Y,
       {.rightAtMost = 12}},
      {"AND cell",
       table::ControlElement,
       [](Circuit& c) { AddControlElement(c, elementkind::AndCell, 1, X, Y); },
       X,
       Y,
       {.bottomAtMost = 0, .leftAt = -12}},
      {"power supply",
       table::PowerSource,
       [](Circuit& c) { AddPowerSource(c, X, Y); },
       X,
       Y,
       {.topAtLeast = 5}},
      {"control supply",
       table::ControlSource,
       [](Circuit& c) { AddControlSource(c, X, Y); },
       X,
       Y,
       {.topAtLeast = 5}},
      {"power junction",
       table::PowerJunction,
       [](Circuit& c) { AddPowerJunction(c, X, Y); },
       X,
       Y,
       {.topAtLeast = 1}},
      {"control junction",
       table::ControlJunction,
       [](Circuit& c) { AddControlJunction(c, X, Y); },
       X,
       Y,
       {.topAtLeast = 1}},
      {"memory",
       table::Memory,
       [](Circuit& c) { AddMemory(c, 1, X, Y); },
       X,
       Y,
       {.bottomAtMost = 0}},
      // Above a timer's frame from its left end; above a counter's box; to
      // the right of a flow control's frame, which stands on its line.
      {"timer",
       table::ControlElement,
       [](Circuit& c) { AddControlElement(c, elementkind::OffDelayTimer, 1, X, Y); },
       X,
       Y,
       {.bottomAtMost = 4, .leftAt = -73}},
      {"counter",
       table::Memory,
       [](Circuit& c) { AddCounter(c, X, Y); },
       X,
       Y,
       {.bottomAtMost = 0}},
      {"flow control",
       table::Valve,
       [](Circuit& c) { AddFlowControl(c, X, Y); },
       X,
       Y,
       {.leftAt = 27}},
      {"sequencer",
       table::Sequencer,
       [](Circuit& c) { AddSequencer(c, 4, X, Y); },
       X,
       Y,
       {.bottomAtMost = 21.6}},
  };
  const float zoom = StartZoom;
  for (const NameCase& k : cases) {
    SCOPED_TRACE(k.what);
    Circuit c;
    ResetCircuit(c);
    // A part of the same kind without a name comes before it.
    k.add(c);
    k.add(c);
    const std::vector<std::string> unnamed = Calls(c);

    ASSERT_EQ(SetPartName(c, k.table, 2, "Vérin A"), std::nullopt);
    RecordingSurface named;
    const std::vector<std::string> calls = Calls(c, &named);
    // The unnamed drawing with one block put in: the name's.
    std::size_t same = 0;
    while (same < unnamed.size() && calls[same] == unnamed[same]) ++same;
    std::size_t sameAtEnd = 0;
    while (sameAtEnd < unnamed.size() - same &&
           calls[calls.size() - 1 - sameAtEnd] == unnamed[unnamed.size() - 1 - sameAtEnd])
      ++sameAtEnd;
    EXPECT_EQ(same + sameAtEnd, unnamed.size());
    std::vector<DrawnText> names;
    for (const DrawnText& drawn : named.texts)
      if (drawn.text == "V\xE9rin A") names.push_back(drawn);
    ASSERT_EQ(names.size(), 1u);
    const DrawnText& t = names[0];
    EXPECT_EQ(t.colour, Black);
    EXPECT_EQ(t.height, ToPixel(8, zoom));
    // In the drawing, and where the kind leaves room.
    EXPECT_GE(t.x, 0);
    EXPECT_GE(t.y, 0);
    const Bounds& b = k.bounds;
    const double px = k.x * zoom, py = k.y * zoom;
    if (b.bottomAtMost) {
      EXPECT_LE(t.y + t.height, py - *b.bottomAtMost * zoom);
    }
    if (b.topAtLeast) {
      EXPECT_GE(t.y, py + *b.topAtLeast * zoom);
    }
    if (b.rightAtMost) {
      // The text ends left of the symbol, its width about 0.6 of its height a letter.
      EXPECT_LE(t.x + 0.6 * t.height * 7, px - *b.rightAtMost * zoom + 2);
      EXPECT_GE(t.y + t.height, py - 22.5 * zoom);
      EXPECT_LE(t.y, py);
    }
    if (b.leftAt) {
      EXPECT_NEAR(t.x, px + *b.leftAt * zoom, 1.0);
    }
    if (b.topAtLeast) {
      EXPECT_NEAR(t.x + 0.6 * t.height * 7 / 2, px, 2.0);
    }

    // Taking the name away draws the part as before.
    ASSERT_EQ(SetPartName(c, k.table, 2, ""), std::nullopt);
    EXPECT_EQ(Calls(c), unnamed);
  }
}

// A valve's actuators show their names under the ends of its body, outwards,
// clear of the ports between them.
TEST(PartNameLabel, AValvesActuatorsShowTheirNamesUnderTheEndsOfItsBody) {
  constexpr float X = 300, Y = 250;
  Circuit c;
  ResetCircuit(c);
  AddValve(c, valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Spring, X, Y, 1);
  ASSERT_EQ(SetPartName(c, table::ValveActuator, c.valve[1].leftActuator, "S1"), std::nullopt);
  ASSERT_EQ(SetPartName(c, table::ValveActuator, c.valve[1].rightActuator, "R"), std::nullopt);
  RecordingSurface drawn;
  Calls(c, &drawn);
  const float zoom = StartZoom;
  std::vector<DrawnText> left, right;
  for (const DrawnText& t : drawn.texts) {
    if (t.text == "S1") left.push_back(t);
    if (t.text == "R") right.push_back(t);
  }
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_LE(left[0].x + 0.6 * left[0].height * 2, X * zoom + 1);
  EXPECT_NEAR(right[0].x, (X + 72) * zoom, 1.0);
  for (const DrawnText& t : {left[0], right[0]}) EXPECT_GE(t.y, (Y + 18) * zoom);
}

TEST(PartNameLabel, TheFontHeightAfterANameIsTheOneBeforeIt) {
  // A logic cell below zoom 1 keeps the height it finds: a name drawn before
  // it must not change its label.
  Circuit c;
  ResetCircuit(c);
  AddControlElement(c, elementkind::AndCell, 1, 100, 100);
  AddControlElement(c, elementkind::InhibitCell, 1, 200, 100);
  RecordingSurface unnamed, named;
  DrawState d;
  d.ZoomFactor = 0.826f;
  d.DrawSurface = &unnamed;
  DrawCircuit(c, d, false);
  ASSERT_EQ(SetPartName(c, table::ControlElement, 1, "ET"), std::nullopt);
  d.DrawSurface = &named;
  DrawCircuit(c, d, false);
  ASSERT_EQ(named.texts.size(), unnamed.texts.size() + 1);
  EXPECT_EQ(named.texts.back().text, unnamed.texts.back().text);
  EXPECT_EQ(named.texts.back().height, unnamed.texts.back().height);
}

}  // namespace
}  // namespace vorn
