#include <gtest/gtest.h>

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

// Line elements: cells parallel 10, crossed 10, supply to output 9, output to
// exhaust 9, open 7, closed 8, the five-port and all-closed cells 12; an exhaust 4;
// the centring springs of three-position valves 12. Per end: push button 23
// (3 lines and a 20-segment arc), spring 6, pilot 6 plus its pilot line,
// detent 8, kinds 1 and 3 nothing.
TEST(ValveSymbol, SvgGroupHoldsTheLinesOfEveryTypeAndActuator) {
  const int body[] = {9 + 9 + 4,              // 3/2: two cells, one exhaust
                      10 + 10 + 4,            // 4/2: parallel, crossed
                      12 + 12 + 8,            // 5/2: two five-port cells, two exhausts
                      7 + 8,                  // 2/2: open, closed
                      8 + 7,                  // 2/2: closed, open
                      10 + 12 + 10 + 4 + 12,  // 4/3: parallel, all closed, crossed, springs
                      12 + 12 + 12 + 8 + 12,  // 5/3: three five-port cells, springs
                      0};                     // unknown type: no cells
  const int end[] = {23, 0, 6, 0, 7, 7, 8, 0};
  for (std::uint8_t type = 0; type <= 7; ++type) {
    for (std::uint8_t left = 0; left <= 7; ++left) {
      for (std::uint8_t right = 0; right <= 7; ++right) {
        for (std::uint8_t position = 1; position <= 3; ++position) {
          SCOPED_TRACE(testing::Message() << "type " << int(type) << " ends " << int(left) << ","
                                          << int(right) << " position " << int(position));
          EXPECT_EQ(ValveFixture(type, left, right, 100, 200, position).Svg().size(),
                    static_cast<size_t>(body[type] + end[left] + end[right]));
        }
      }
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
