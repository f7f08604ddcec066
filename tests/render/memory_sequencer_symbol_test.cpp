/*
 * Draws a memory, a sequencer or its step lamps from a fresh circuit and checks what reaches the
 * output. Geometry is read from SVG lines turned into segments, while pens, colours and filled
 * squares are read from a recording surface at a high zoom. On that second path SquaresOf turns
 * the recorded polygons into centre, size and colour, and ExpectSquare compares them one at a
 * time. The squares keep their drawing order, so the tests that index them pin that order as well
 * as the positions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/constructors.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/svg_surface.h"
#include "render/symbol_probe.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::Segment;

// At zoom 100 every coordinate with two decimals lands on an exact pixel, so a
// filled square's centre reads back in hundredths of a circuit unit.
constexpr float Zoom = 100.0f;

struct Square {
  float x, y;  // centre, circuit units
  int half;    // half side, pixels
  Rgb colour;
};

// Connection dots, state markers and step lamps all come back in one list, in the order they were
// drawn; callers tell them apart by index alone.
std::vector<Square> SquaresOf(const test::RecordingSurface& s) {
  std::vector<Square> out;
  for (const auto& p : s.polygons) {
    EXPECT_EQ(p.points.size(), 4u);
    // The expectation above only records a failure, so this skip is what keeps the corner reads
    // below within the polygon.
    if (p.points.size() != 4) continue;
    EXPECT_EQ(p.pen.colour, p.brush.colour);
    // Corners 0 and 2 are opposite, so their midpoint is the centre: corners at x 26300 and 26500
    // give 26400, which is 264 circuit units. The half side relies on corner 1 lying to the right
    // of corner 0; otherwise it would come out zero or negative.
    out.push_back({static_cast<float>((p.points[0].x + p.points[2].x) / 2) / Zoom,
                   static_cast<float>((p.points[0].y + p.points[2].y) / 2) / Zoom,
                   (p.points[1].x - p.points[0].x) / 2, p.brush.colour});
  }
  return out;
}

// The centre is read back from whole pixels divided by the zoom, so it
// matches the decimal coordinate to within that division's rounding.
void ExpectSquare(const Square& got, float x, float y, float half, Rgb colour) {
  EXPECT_NEAR(got.x, x, 0.001) << "centre x";
  EXPECT_NEAR(got.y, y, 0.001) << "centre y";
  // The expected half side is given in circuit units but compared in pixels: 1 for a dot means
  // 100, 2 for a marker or lamp means 200.
  EXPECT_EQ(got.half, static_cast<int>(half * Zoom));
  EXPECT_EQ(got.colour, colour);
}

// --- memory ---

struct MemoryFixture {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();

  explicit MemoryFixture(std::uint8_t position) { AddMemory(*circuit, position, 300, 100); }

  Rgb Screen(test::RecordingSurface& s, Rgb colour, bool blackAndWhite) const {
    DrawState d;
    d.ZoomFactor = Zoom;
    d.DrawSurface = &s;
    DrawMemory(*circuit, d, 1, colour, blackAndWhite);
    return d.DrawColor;
  }
};

TEST(MemorySymbol, SvgGroupIsTheBoxTheSplitAndTheStubs) {
  const auto memo = test::SvgLinesOf(
      [&](DrawState& d) { DrawMemory(*MemoryFixture(1).circuit, d, 1, Black, false); });
  const auto segs = test::GroupSegments(memo);  // no markers, no dots
  // Compared index by index, so the drawing order counts. The box is 57.6 wide and 28.8 high,
  // centred on x 300 with its top at y 100; the split lies halfway down at 114.4 and each stub is
  // 7.2 long.
  const Segment expected[] = {
      {271.2f, 100, 271.2f, 128.8f},    {328.8f, 100, 328.8f, 128.8f},
      {271.2f, 100, 328.8f, 100},       {271.2f, 128.8f, 328.8f, 128.8f},
      {271.2f, 114.4f, 328.8f, 114.4f},  // the dash-dot split
      {264, 107.2f, 271.2f, 107.2f},    {336, 107.2f, 328.8f, 107.2f},
      {264, 121.6f, 271.2f, 121.6f},    {300, 128.8f, 300, 136},
  };
  ASSERT_EQ(segs.size(), std::size(expected));
  for (size_t i = 0; i < segs.size(); ++i) {
    EXPECT_TRUE(test::Same(segs[i], expected[i]))
        << i << ": " << test::Show(segs[i]) << " expected " << test::Show(expected[i]);
  }
}

TEST(MemorySymbol, StateMarkersDotsAndColours) {
  const struct {
    const char* name;
    std::uint8_t position;
    Rgb colour;
    bool blackAndWhite;
    // Zero can stand for no dots because no case expects black ones.
    Rgb dotColour;   // 0: no dots
    // The markers depend on the position alone: even when the symbol is erased in white, the
    // current state's marker is still expected black.
    Rgb set, reset;  // the markers of state 2 (upper) and state 1 (lower)
  } cases[] = {
      {"reset", 1, Black, false, Magenta, White, Black},
      {"set", 2, Black, false, Magenta, Black, White},
      {"run mode colour", 2, 0x0F, false, Magenta, Black, White},
      {"black and white keeps the marker", 1, 0x0F, true, 0, White, Black},
      {"erased", 1, White, false, White, White, Black},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingSurface s;
    EXPECT_EQ(MemoryFixture(c.position).Screen(s, c.colour, c.blackAndWhite), Black);
    for (const auto& l : s.lines) EXPECT_EQ(l.pen.colour, c.colour);
    const auto squares = SquaresOf(s);
    const size_t dots = c.dotColour ? 4 : 0;
    ASSERT_EQ(squares.size(), dots + 2);
    if (dots) {
      ExpectSquare(squares[0], 264, 107.2f, 1, c.dotColour);
      ExpectSquare(squares[1], 264, 121.6f, 1, c.dotColour);
      ExpectSquare(squares[2], 336, 107.2f, 1, c.dotColour);
      ExpectSquare(squares[3], 300, 136, 1, c.dotColour);
    }
    // The markers follow the dots, so they are squares 4 and 5 normally and 0 and 1 in black and
    // white. The lower one, for state 1, is drawn first.
    ExpectSquare(squares[dots], 314.4f, 121.6f, 2, c.reset);
    ExpectSquare(squares[dots + 1], 314.4f, 107.2f, 2, c.set);
  }
}

TEST(MemorySymbol, SplitIsDashDotAndThePenIsSolidAfterwards) {
  test::RecordingSurface s;
  MemoryFixture(1).Screen(s, Black, false);
  int dashed = 0;
  for (const auto& l : s.lines) {
    if (l.pen.style == PenStyle::DashDot) {
      ++dashed;
      // The split at 114.4 times the zoom of 100; equal values at both ends make it horizontal.
      EXPECT_EQ(l.from.y, 11440);
      EXPECT_EQ(l.to.y, 11440);
    }
  }
  EXPECT_EQ(dashed, 1);
  EXPECT_EQ(s.pen.style, PenStyle::Solid);
}

// --- sequencer ---

struct SequencerFixture {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();

  explicit SequencerFixture(std::uint8_t steps, std::uint8_t current = 0) {
    AddSequencer(*circuit, steps, 20, 330);
    // Set after placing, because the constructor call takes no current step; the default 0 matches
    // none of the steps, which count from 1.
    circuit->sequencer[1].currentStep = current;
  }

  std::vector<Segment> Svg() const {
    return test::GroupSegments(
        test::SvgLinesOf([&](DrawState& d) { DrawSequencer(*circuit, d, 1, false); }));
  }

  test::RecordingSurface Screen(bool blackAndWhite) const {
    test::RecordingSurface s;
    DrawState d;
    d.ZoomFactor = Zoom;
    d.DrawSurface = &s;
    // DrawSequencer takes no colour argument, so a red start shows that it leaves black behind
    // whatever was set before.
    d.DrawColor = Red;
    DrawSequencer(*circuit, d, 1, blackAndWhite);
    EXPECT_EQ(d.DrawColor, Black);
    return s;
  }
};

TEST(SequencerSymbol, SvgGroupHas14Plus7LinesPerStep) {
  for (std::uint8_t n = 2; n <= 8; ++n) {
    SCOPED_TRACE(int(n));
    EXPECT_EQ(SequencerFixture(n).Svg().size(), static_cast<size_t>(14 + 7 * n));
  }
}

// From x 20 come a 10.8 wide block, three steps of 43.2 and a second block, giving edges at 30.8,
// 74, 117.2, 160.4 and 171.2. The height of 43.2 is centred on y 330. The 35 lines are 14 + 7 * 3.
TEST(SequencerSymbol, ThreeStepGeometry) {
  const auto segs = SequencerFixture(3).Svg();
  ASSERT_EQ(segs.size(), 35u);
  EXPECT_SEGMENT(segs, 20, 308.4f, 20, 351.6f);  // left block
  EXPECT_SEGMENT(segs, 30.8f, 308.4f, 30.8f, 351.6f);
  EXPECT_SEGMENT(segs, 160.4f, 308.4f, 160.4f, 351.6f);  // right block
  EXPECT_SEGMENT(segs, 171.2f, 308.4f, 171.2f, 351.6f);
  EXPECT_SEGMENT(segs, 74, 308.4f, 74, 351.6f);  // between steps 1 and 2, 2 and 3
  EXPECT_SEGMENT(segs, 117.2f, 308.4f, 117.2f, 351.6f);
  EXPECT_SEGMENT(segs, 52.4f, 351.6f, 52.4f, 362.4f);  // step 1 stubs to points 1 and 9
  EXPECT_SEGMENT(segs, 52.4f, 308.4f, 52.4f, 297.6f);
  EXPECT_SEGMENT(segs, 138.8f, 351.6f, 138.8f, 362.4f);  // step 3
  EXPECT_SEGMENT(segs, 30.8f, 351.6f, 74, 308.4f);       // step 1 diagonal
  EXPECT_SEGMENT(segs, 20, 317.04f, 9.2f, 317.04f);      // left stubs
  EXPECT_SEGMENT(segs, 20, 342.96f, 9.2f, 342.96f);
  EXPECT_SEGMENT(segs, 171.2f, 317.04f, 182, 317.04f);  // right stubs
  EXPECT_SEGMENT(segs, 171.2f, 342.96f, 182, 342.96f);
  // Nothing is drawn for a fourth step.
  EXPECT_EQ(test::CountOf(segs, {181.6f, 351.6f, 181.6f, 362.4f}), 0);
}

TEST(SequencerSymbol, DiagonalsAreDashDot) {
  const auto s = SequencerFixture(3).Screen(false);
  std::vector<int> dashedFromX;
  for (const auto& l : s.lines)
    if (l.pen.style == PenStyle::DashDot) dashedFromX.push_back(l.from.x);
  // The left edges of the three steps, 30.8, 74 and 117.2, in pixels and in drawing order.
  EXPECT_EQ(dashedFromX, (std::vector<int>{3080, 7400, 11720}));
  EXPECT_EQ(s.pen.style, PenStyle::Solid);
}

TEST(SequencerSymbol, DotsOnTheUsedPointsOnly) {
  const struct {
    std::uint8_t steps;
    bool blackAndWhite;
    size_t dots;
  } cases[] = {{3, false, 12}, {8, false, 22}, {3, true, 0}, {2, false, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.steps) << " steps, bw " << c.blackAndWhite);
    // Step 1 is made current so that a lamp, if the symbol drew one, would show up as an extra
    // square.
    const SequencerFixture f(c.steps, 1);
    const auto squares = SquaresOf(f.Screen(c.blackAndWhite));
    ASSERT_EQ(squares.size(), c.dots);  // and no lamp: the symbol never shows the current step
    const Sequencer& q = f.circuit->sequencer[1];
    std::vector<int> points;
    // Step s owns points s and s + 8, and points 17 to 22 are there for any length. Three steps
    // give 1, 9, 2, 10, 3, 11 and then the six, 12 in all.
    for (int s = 1; s <= c.steps; ++s) points.insert(points.end(), {s, s + 8});
    for (int k = 17; k <= 22; ++k) points.push_back(k);
    if (c.dots == 0) continue;
    for (size_t i = 0; i < squares.size(); ++i) {
      ExpectSquare(squares[i], q.pointX[points[i]], q.pointY[points[i]], 1, Magenta);
    }
  }
}

// A damaged file may hold a step count the record has no points for: the
// symbol is drawn at its length, and only the points that exist get dots.
TEST(SequencerSymbol, StepCountBeyondThePointsReadsNoFurther) {
  SequencerFixture f(3);
  f.circuit->sequencer[1].stepCount = 200;
  // The ceiling is eight steps with two points each plus the six fixed ones.
  EXPECT_EQ(SquaresOf(f.Screen(false)).size(), 22u);
}

// --- step lamps ---

TEST(StepIndicators, CurrentStepBlackOthersWhiteOnTheSurfaceOnly) {
  const struct {
    std::uint8_t current;
    bool svg;
    Rgb colours[3];
  } cases[] = {
      {2, false, {White, Black, White}},
      {0, false, {White, White, White}},  // a placed sequencer
      {3, true, {White, White, Black}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << int(c.current) << " svg " << c.svg);
    SequencerFixture f(3, c.current);
    test::RecordingSurface s;
    SvgSurface svg(s);
    DrawState d;
    d.ZoomFactor = Zoom;
    // The cast gives both branches a common type, as neither surface pointer converts to the
    // other. Through the SVG surface the lamps must still reach the recording surface it wraps,
    // without adding any SVG lines.
    d.DrawSurface = c.svg ? static_cast<Surface*>(&svg) : &s;
    DrawStepIndicators(*f.circuit, d, 1);
    EXPECT_TRUE(svg.Lines().empty());
    EXPECT_EQ(d.DrawColor, Black);
    const auto squares = SquaresOf(s);
    ASSERT_EQ(squares.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      // Lamp centres fall at x 41.6, 84.8 and 128, each 10.8 left of its step's middle. Lamps that
      // are off are painted white rather than skipped, so three squares are expected every time.
      ExpectSquare(squares[i], 20 + static_cast<float>(i) * 43.2f + 21.6f, 319.2f, 2, c.colours[i]);
    }
    EXPECT_EQ(f.circuit->sequencer[1].currentStep, c.current);
  }
}

}  // namespace
}  // namespace vorn
