#include <gtest/gtest.h>

#include <memory>

#include "model/constructors.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_probe.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::Segment;

struct CylinderFixture {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();

  CylinderFixture(std::uint8_t kind, std::int16_t position) {
    AddCylinder(*circuit, kind, 10, 95);
    circuit->cylinder[1].position = position;
  }

  std::vector<Segment> Svg() const {
    return test::GroupSegments(
        test::SvgLinesOf([&](DrawState& d) { DrawCylinder(*circuit, d, 1, Black, false); }));
  }

  // Draws on a recording surface at zoom 1; returns the colour left behind.
  Rgb Screen(test::RecordingSurface& s, Rgb colour, bool blackAndWhite) const {
    DrawState d;
    d.ZoomFactor = 1.0f;
    d.DrawSurface = &s;
    DrawCylinder(*circuit, d, 1, colour, blackAndWhite);
    return d.DrawColor;
  }
};

// Line elements per kind: body 2, piston and rod 24 (rod-end wall 2, piston 4,
// cushion marks 8 even when empty, rod 4, rod end 4, port stubs 2), plus the
// cap-end wall and what each kind adds.
TEST(CylinderSymbol, SvgGroupHoldsTheLinesOfEachKind) {
  const struct {
    std::uint8_t kind;
    int lines;
  } cases[] = {
      {0, 2 + 1 + 24 + 3},      // exhaust
      {1, 2 + 1 + 24 + 6 + 3},  // spring, exhaust
      {2, 2 + 1 + 24 + 6 + 3},  // spring, exhaust
      {3, 2 + 1 + 24},
      {4, 2 + 2 + 24 + 4 + 4},  // open cap end, second rod and its end
      {5, 2 + 1 + 24},
      {6, 2 + 2 + 24 + 4 + 4},
      {7, 2},  // unknown kind: the body sides only
  };
  for (const auto& c : cases) {
    for (std::int16_t position : {std::int16_t{2}, std::int16_t{9}}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " position " << position);
      EXPECT_EQ(CylinderFixture(c.kind, position).Svg().size(), static_cast<size_t>(c.lines));
    }
  }
}

TEST(CylinderSymbol, DoubleActingFollowsItsPosition) {
  const struct {
    std::int16_t position;
    float piston, rodEnd;
  } cases[] = {{2, 25.6f, 197.2f}, {9, 134.8f, 306.4f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    const auto segs = CylinderFixture(3, c.position).Svg();
    EXPECT_SEGMENT(segs, 10, 116, 166, 116);  // body
    EXPECT_SEGMENT(segs, 10, 74, 166, 74);
    EXPECT_SEGMENT(segs, 10, 74, 10, 116);      // closed cap end
    EXPECT_SEGMENT(segs, 166, 74, 166, 90.2f);  // rod-end wall, open for the rod
    EXPECT_SEGMENT(segs, 166, 116, 166, 99.8f);
    EXPECT_SEGMENT(segs, c.piston, 74, c.piston, 116);
    EXPECT_SEGMENT(segs, c.piston + 15.6f, 74, c.piston + 15.6f, 116);
    EXPECT_SEGMENT(segs, c.piston + 15.6f, 90.2f, c.piston + 171.6f, 90.2f);  // rod
    EXPECT_SEGMENT(segs, c.rodEnd, 87.8f, c.rodEnd, 102.2f);
    EXPECT_SEGMENT(segs, c.rodEnd + 15.6f, 87.8f, c.rodEnd + 15.6f, 102.2f);
    EXPECT_SEGMENT(segs, 17.8f, 116, 17.8f, 125.6f);  // port stubs
    EXPECT_SEGMENT(segs, 158.2f, 116, 158.2f, 125.6f);
  }
}

TEST(CylinderSymbol, SpringsExhaustsAndSecondRods) {
  {
    SCOPED_TRACE("single-acting, spring return, at rest");
    const auto segs = CylinderFixture(1, 2).Svg();
    // From the piston's right face (41.2) to the rod-end wall (166), 28 high.
    EXPECT_SEGMENT(segs, 41.2f, 81, 62, 109);
    EXPECT_SEGMENT(segs, 145.2f, 109, 166, 81);
    EXPECT_SEGMENT(segs, 155.08f, 125.6f, 161.32f, 125.6f);  // exhaust under port 2
    EXPECT_SEGMENT(segs, 161.32f, 125.6f, 158.2f, 130.904f);
  }
  {
    SCOPED_TRACE("single-acting, spring extend, at rest: drawn fully extended");
    const auto segs = CylinderFixture(2, 2).Svg();
    EXPECT_SEGMENT(segs, 134.8f, 74, 134.8f, 116);         // piston of step 9
    EXPECT_SEGMENT(segs, 306.4f, 87.8f, 306.4f, 102.2f);   // rod end of step 9
    EXPECT_SEGMENT(segs, 10, 81, 30.8f, 109);              // spring from the cap end
    EXPECT_SEGMENT(segs, 114, 109, 134.8f, 81);            // ... to the piston
    EXPECT_SEGMENT(segs, 14.68f, 125.6f, 20.92f, 125.6f);  // exhaust under port 1
  }
  {
    SCOPED_TRACE("spring extend, step 9: mirrored to step 2");
    const auto segs = CylinderFixture(2, 9).Svg();
    EXPECT_SEGMENT(segs, 25.6f, 74, 25.6f, 116);
    EXPECT_SEGMENT(segs, 10, 81, 12.6f, 109);
    EXPECT_SEGMENT(segs, 23, 109, 25.6f, 81);
  }
  {
    SCOPED_TRACE("through rod with cushion marks");
    const auto segs = CylinderFixture(6, 2).Svg();
    EXPECT_SEGMENT(segs, 10, 74, 10, 90.2f);  // cap end open for the second rod
    EXPECT_SEGMENT(segs, 10, 116, 10, 99.8f);
    EXPECT_SEGMENT(segs, 25.6f, 83, 25.6f, 107);  // cushion marks, 24 high, 2.4 wide
    EXPECT_SEGMENT(segs, 23.2f, 83, 23.2f, 107);
    EXPECT_SEGMENT(segs, 43.6f, 83, 43.6f, 107);
    EXPECT_SEGMENT(segs, 43.6f, 90.2f, 197.2f, 90.2f);   // rod starts past the mark
    EXPECT_SEGMENT(segs, -130.4f, 90.2f, 23.2f, 90.2f);  // second rod
    EXPECT_SEGMENT(segs, -146, 87.8f, -146, 102.2f);     // its end
  }
  {
    SCOPED_TRACE("through rod without cushion marks");
    const auto segs = CylinderFixture(4, 2).Svg();
    EXPECT_SEGMENT(segs, -130.4f, 90.2f, 25.6f, 90.2f);
    EXPECT_SEGMENT(segs, 25.6f, 95, 25.6f, 95);  // empty cushion mark, still drawn
  }
}

TEST(CylinderSymbol, DottedOutlinesOfTheStrokeEndsOnScreenOnly) {
  test::RecordingSurface s;
  CylinderFixture(3, 5).Screen(s, Black, false);
  std::vector<int> dottedX;
  for (const auto& l : s.lines)
    if (l.pen.style == PenStyle::Dot) dottedX.push_back(l.from.x);
  // Rectangles 296.4..312 and 187.2..202.8 right of x 10, left sides first.
  EXPECT_EQ(dottedX, (std::vector<int>{306, 322, 306, 306, 197, 213, 197, 197}));
  EXPECT_EQ(s.pen.style, PenStyle::Solid);
  EXPECT_LE(s.pen.width, 1);
}

TEST(CylinderSymbol, PortDotsColoursAndTheColourLeftBehind) {
  const struct {
    const char* name;
    std::uint8_t kind;
    Rgb colour;
    bool blackAndWhite;
    Rgb lines;
    int dots;
    Rgb dotColour;
  } cases[] = {
      {"double-acting", 3, Black, false, Black, 2, Red},
      {"single-acting", 1, Black, false, Black, 1, Red},
      {"black and white", 3, Black, true, Black, 0, 0},
      {"erased", 3, White, false, White, 2, White},
      {"erased single-acting", 2, White, false, White, 1, White},
      {"palette sample", 1, White, true, Black, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingSurface s;
    EXPECT_EQ(CylinderFixture(c.kind, 2).Screen(s, c.colour, c.blackAndWhite), White);
    ASSERT_FALSE(s.lines.empty());
    for (const auto& l : s.lines) EXPECT_EQ(l.pen.colour, c.lines);
    ASSERT_EQ(static_cast<int>(s.polygons.size()), c.dots);
    const Pixel centres[] = {{18, 126}, {158, 126}};  // ports 1 and 2 at zoom 1
    for (int i = 0; i < c.dots; ++i) {
      const auto& p = s.polygons[static_cast<size_t>(i)];
      EXPECT_EQ(p.brush.colour, c.dotColour);
      EXPECT_EQ(p.pen.colour, c.dotColour);
      ASSERT_EQ(p.points.size(), 4u);
      EXPECT_EQ((p.points[0].x + p.points[2].x) / 2, centres[i].x);
      EXPECT_EQ((p.points[0].y + p.points[2].y) / 2, centres[i].y);
    }
  }
}

}  // namespace
}  // namespace vorn
