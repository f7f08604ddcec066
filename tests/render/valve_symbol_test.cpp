#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/constructors.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_probe.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::Segment;

struct ValveFixture {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();

  ValveFixture(std::uint8_t type, std::uint8_t left, std::uint8_t right, float x, float y,
               std::uint8_t position) {
    AddValve(*circuit, type, left, right, x, y, position);
  }

  const Valve& valve() const { return circuit->valve[1]; }

  std::vector<Segment> Svg() const {
    return test::GroupSegments(
        test::SvgLinesOf([&](DrawState& d) { DrawValve(*circuit, d, 1, Black, false); }));
  }

  // Draws on a recording surface at zoom 1; returns the colour left behind.
  Rgb Screen(test::RecordingSurface& s, Rgb colour, bool blackAndWhite) const {
    DrawState d;
    d.ZoomFactor = 1.0f;
    d.DrawSurface = &s;
    DrawValve(*circuit, d, 1, colour, blackAndWhite);
    return d.DrawColor;
  }
};

// Expects a spring of three teeth from (a, top) to (b, top), its tips at bottom.
void ExpectSpring(const std::vector<Segment>& segs, float a, float b, float top, float bottom) {
  const float s = (b - a) / 3;
  EXPECT_SEGMENT(segs, a, top, a + s / 2, bottom);
  EXPECT_SEGMENT(segs, a + 2.5f * s, bottom, b, top);
}

// Whether the segment is among segs, drawn either way.
bool HasEitherWay(const std::vector<Segment>& segs, Segment e) {
  return test::CountOf(segs, e) + test::CountOf(segs, {e.x2, e.y2, e.x1, e.y1}) > 0;
}

// What the user reads off each type: a row of 36 x 36 squares, one per
// position the valve has, from where its position slides the row to, with
// its passages inside. A type the program does not know shows nothing.
TEST(ValveSymbol, EachTypeShowsOneSquarePerPositionWhereItsPositionPutsIt) {
  constexpr float X = 100, Y = 200;
  const struct {
    std::uint8_t type;
    int squares;
  } types[] = {{valvetype::ThreeTwo, 2},   {valvetype::FourTwo, 2},
               {valvetype::FiveTwo, 2},    {valvetype::TwoTwoClosed, 2},
               {valvetype::TwoTwoOpen, 2}, {valvetype::FourThree, 3},
               {valvetype::FiveThree, 3},  {7, 0}};
  const float shift[] = {0, 36, -36};  // positions 1, 2 and 3
  for (const auto& t : types) {
    for (std::uint8_t position = 1; position <= 3; ++position) {
      SCOPED_TRACE(testing::Message() << "type " << int(t.type) << " position " << int(position));
      // Actuators of codes that draw nothing, so that only the row is seen.
      const auto segs = ValveFixture(t.type, 1, 3, X, Y, position).Svg();
      const float left = X + shift[position - 1];
      const float right = left + 36.0f * static_cast<float>(t.squares);
      for (int k = 0; k < t.squares; ++k) {
        const float x0 = left + 36.0f * static_cast<float>(k);
        EXPECT_TRUE(HasEitherWay(segs, {x0, Y - 18, x0 + 36, Y - 18})) << "top of square " << k;
        EXPECT_TRUE(HasEitherWay(segs, {x0, Y + 18, x0 + 36, Y + 18})) << "bottom of square " << k;
        EXPECT_TRUE(HasEitherWay(segs, {x0, Y - 18, x0, Y + 18})) << "left of square " << k;
      }
      if (t.squares > 0) {
        EXPECT_TRUE(HasEitherWay(segs, {right, Y - 18, right, Y + 18})) << "right of the row";
      }
      // Everything that reaches into the upper half of the row lies within
      // it; the centring springs and the exhausts stand lower.
      for (const Segment& s : segs) {
        if (std::min(s.y1, s.y2) >= Y) continue;
        EXPECT_TRUE(test::Near(std::min(s.x1, s.x2), left) || std::min(s.x1, s.x2) > left)
            << test::Show(s);
        EXPECT_TRUE(test::Near(std::max(s.x1, s.x2), right) || std::max(s.x1, s.x2) < right)
            << test::Show(s);
      }
      EXPECT_EQ(segs.empty(), t.squares == 0);
    }
  }
}

TEST(ValveSymbol, CellsSlideWithThePositionWhileFixedExhaustsStay) {
  {
    SCOPED_TRACE("3/2 at rest");
    const auto segs = ValveFixture(0, 0, 2, 270, 225, 1).Svg();
    EXPECT_SEGMENT(segs, 270, 207, 270, 243);  // the cell from supply to output
    EXPECT_SEGMENT(segs, 306, 207, 306, 243);  // the cell from output to exhaust
    EXPECT_SEGMENT(segs, 342, 207, 342, 243);
    EXPECT_SEGMENT(segs, 277.2f, 243, 277.2f, 207);     // the first cell's arrow up
    EXPECT_SEGMENT(segs, 334.8f, 243, 334.8f, 247.5f);  // exhaust stub
    EXPECT_SEGMENT(segs, 331.68f, 247.5f, 337.92f, 247.5f);
    EXPECT_SEGMENT(segs, 331.68f, 247.5f, 334.8f, 252.804f);
  }
  {
    SCOPED_TRACE("3/2 in position 2");
    const auto segs = ValveFixture(0, 0, 2, 270, 225, 2).Svg();
    EXPECT_SEGMENT(segs, 306, 207, 306, 243);
    EXPECT_SEGMENT(segs, 378, 207, 378, 243);
    EXPECT_EQ(test::CountOf(segs, {270, 207, 270, 243}), 0);
    EXPECT_SEGMENT(segs, 313.2f, 243, 313.2f, 207);
    EXPECT_SEGMENT(segs, 334.8f, 243, 334.8f, 247.5f);
  }
  const struct {
    std::uint8_t position;
    float first, second;
  } fiveTwo[] = {{1, 164.8f, 143.2f}, {2, 200.8f, 179.2f}, {3, 128.8f, 107.2f}};
  for (const auto& c : fiveTwo) {
    SCOPED_TRACE(testing::Message()
                 << "5/2 exhausts move with the cells, position " << int(c.position));
    const auto segs = ValveFixture(2, 0, 2, 100, 200, c.position).Svg();
    EXPECT_SEGMENT(segs, c.first, 218, c.first, 222.5f);
    EXPECT_SEGMENT(segs, c.second, 218, c.second, 222.5f);
  }
  {
    SCOPED_TRACE("2/2 closed draws its right cell first");
    const auto segs = ValveFixture(3, 0, 2, 100, 200, 1).Svg();
    ASSERT_GE(segs.size(), 9u);
    EXPECT_TRUE(test::Same(segs[0], {136, 182, 136, 218}));
    EXPECT_TRUE(test::Same(segs[8], {100, 182, 100, 218}));
  }
}

TEST(ValveSymbol, ThreePositionCellsAndCentringSprings) {
  const struct {
    std::uint8_t position;
    float firstCell, leftFrom, leftTo, rightFrom, rightTo;
  } cases[] = {
      {1, 100, 64, 100, 208, 244},
      {2, 136, 100, 136, 244, 253},  // moved right: the right spring is compressed
      {3, 64, 55, 64, 172, 208},     // moved left: the left spring is compressed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.position));
    const auto segs = ValveFixture(5, 0, 2, 100, 200, c.position).Svg();
    for (int k = 0; k < 4; ++k) {
      const float x = c.firstCell + static_cast<float>(36 * k);
      EXPECT_SEGMENT(segs, x, 182, x, 218);
    }
    ExpectSpring(segs, c.leftFrom, c.leftTo, 207.5f, 216.5f);
    ExpectSpring(segs, c.rightFrom, c.rightTo, 207.5f, 216.5f);
  }
}

TEST(ValveSymbol, ActuatorsAndPilotLines) {
  {
    SCOPED_TRACE("bistable 3/2 at rest");
    const auto segs = ValveFixture(0, 4, 5, 100, 200, 1).Svg();
    EXPECT_SEGMENT(segs, 82, 200, 82, 200);    // left pilot line, zero length
    EXPECT_SEGMENT(segs, 226, 200, 190, 200);  // right pilot line
    EXPECT_SEGMENT(segs, 82, 194, 82, 206);    // left pilot box
    EXPECT_SEGMENT(segs, 82, 194, 88, 200);    // its triangle
    EXPECT_SEGMENT(segs, 190, 194, 190, 206);  // right pilot box
    EXPECT_SEGMENT(segs, 190, 206, 184, 200);
  }
  {
    SCOPED_TRACE("bistable 3/2 in position 2");
    const auto segs = ValveFixture(0, 4, 5, 100, 200, 2).Svg();
    EXPECT_SEGMENT(segs, 82, 200, 118, 200);
    EXPECT_SEGMENT(segs, 190, 200, 190, 200);
    EXPECT_SEGMENT(segs, 226, 194, 226, 206);
  }
  {
    SCOPED_TRACE("bistable 4/3 at rest");
    const auto segs = ValveFixture(5, 4, 5, 100, 200, 1).Svg();
    EXPECT_SEGMENT(segs, 46, 200, 82, 200);
    EXPECT_SEGMENT(segs, 226, 200, 262, 200);
  }
  {
    SCOPED_TRACE("push button and spring at rest");
    const auto segs = ValveFixture(0, 0, 2, 100, 200, 1).Svg();
    EXPECT_SEGMENT(segs, 100, 194.75f, 74, 194.75f);
    EXPECT_SEGMENT(segs, 100, 205.25f, 74, 205.25f);
    EXPECT_SEGMENT(segs, 74, 193, 74, 207);
    ExpectSpring(segs, 172, 208, 194.75f, 205.25f);  // long
  }
  {
    SCOPED_TRACE("push button and spring switched");
    const auto segs = ValveFixture(0, 0, 2, 100, 200, 2).Svg();
    EXPECT_SEGMENT(segs, 136, 194.75f, 110, 194.75f);
    ExpectSpring(segs, 208, 217, 194.75f, 205.25f);  // compressed
  }
  {
    SCOPED_TRACE("detent");
    const auto segs = ValveFixture(0, 1, 6, 100, 200, 1).Svg();
    EXPECT_SEGMENT(segs, 172, 202.88f, 195.04f, 202.88f);
    EXPECT_SEGMENT(segs, 172, 197.12f, 177.76f, 197.12f);
  }
  {
    SCOPED_TRACE("kinds 1 and 3 draw nothing but a pilot at the other end keeps its line");
    const auto segs = ValveFixture(0, 1, 5, 100, 200, 1).Svg();
    EXPECT_SEGMENT(segs, 226, 200, 190, 200);
    EXPECT_EQ(test::CountOf(segs, {82, 200, 82, 200}), 0);
  }
}

// Which pneumatic ports get a dot, by type.
TEST(ValveSymbol, RedPortDotsAndMagentaPilotDots) {
  const struct {
    std::uint8_t type;
    std::vector<int> ports;
  } cases[] = {{0, {1, 2, 4}}, {1, {1, 2, 3, 4}}, {2, {1, 2, 3, 4, 5}}, {3, {1, 4}},
               {4, {1, 4}},    {5, {1, 2, 3, 4}}, {6, {1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    for (std::uint8_t position = 1; position <= 3; ++position) {
      SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " position " << int(position));
      ValveFixture f(c.type, 4, 5, 100, 200, position);
      test::RecordingSurface s;
      f.Screen(s, Black, false);
      ASSERT_EQ(s.polygons.size(), c.ports.size() + 2);
      std::vector<int> points = c.ports;
      points.push_back(-1);
      points.push_back(0);
      for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = s.polygons[i];
        const Rgb expected = points[i] <= 0 ? Magenta : Red;
        EXPECT_EQ(p.brush.colour, expected);
        ASSERT_EQ(p.points.size(), 4u);
        // The square lies around the fixed port, whatever the position, to
        // within the pixel its corners are rounded to.
        EXPECT_LE(std::fabs((p.points[0].x + p.points[2].x) / 2.0 - f.valve().pointX[points[i]]),
                  1.0);
        EXPECT_LE(std::fabs((p.points[0].y + p.points[2].y) / 2.0 - f.valve().pointY[points[i]]),
                  1.0);
      }
      // The pilot lines are the only magenta lines, and they lie on the valve's axis.
      int magenta = 0;
      for (const auto& l : s.lines) {
        if (l.pen.colour != Magenta) continue;
        ++magenta;
        EXPECT_EQ(l.from.y, 200);
        EXPECT_EQ(l.to.y, 200);
      }
      EXPECT_EQ(magenta, 2);
    }
  }
}

// Black and white leaves the dots out and draws the pilot lines black; erasing
// in white paints every line, dot and pilot part white. Either way the drawer
// leaves black behind.
TEST(ValveSymbol, BlackAndWhiteAndErasing) {
  const struct {
    const char* name;
    Rgb colour;
    bool blackAndWhite;
    Rgb expected;
    bool dots;
  } modes[] = {{"black and white", Black, true, Black, false},
               {"erased", White, false, White, true}};
  const std::uint8_t ends[][2] = {{4, 5}, {0, 2}, {6, 6}};
  for (const auto& m : modes) {
    for (std::uint8_t type = 0; type <= 6; ++type) {
      for (const auto& e : ends) {
        for (std::uint8_t position = 1; position <= 3; ++position) {
          SCOPED_TRACE(testing::Message()
                       << m.name << " type " << int(type) << " ends " << int(e[0]) << ","
                       << int(e[1]) << " position " << int(position));
          test::RecordingSurface s;
          EXPECT_EQ(ValveFixture(type, e[0], e[1], 100, 200, position)
                        .Screen(s, m.colour, m.blackAndWhite),
                    Black);
          ASSERT_FALSE(s.lines.empty());
          for (const auto& l : s.lines) EXPECT_EQ(l.pen.colour, m.expected);
          EXPECT_EQ(s.polygons.empty(), !m.dots);
          for (const auto& p : s.polygons) {
            EXPECT_EQ(p.brush.colour, m.expected);
            EXPECT_EQ(p.pen.colour, m.expected);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace vorn
