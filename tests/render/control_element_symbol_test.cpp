#include <gtest/gtest.h>

#include <memory>
#include <string>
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

struct ElementFixture {
  std::unique_ptr<Circuit> circuit = std::make_unique<Circuit>();

  ElementFixture(std::uint8_t kind, std::uint8_t position, float x = 120, float y = 450) {
    AddControlElement(*circuit, kind, position, x, y);
  }

  // The memo of an SVG drawing at zoom 1; a surface is attached so that the
  // text elements carry the font height in force.
  std::vector<std::string> Memo() const {
    test::RecordingSurface s;
    SvgSurface svg(s);
    DrawState d;
    d.ZoomFactor = 1.0f;
    d.DrawSurface = &svg;
    SetFontHeight(d, 10);
    DrawControlElement(*circuit, d, 1, Black, false);
    return svg.Lines();
  }

  std::vector<Segment> Svg() const { return test::GroupSegments(Memo()); }

  // Draws on a recording surface; returns the colour left behind.
  Rgb Screen(test::RecordingSurface& s, Rgb colour, bool blackAndWhite, float zoom = 1.0f) const {
    DrawState d;
    d.ZoomFactor = zoom;
    d.DrawSurface = &s;
    DrawControlElement(*circuit, d, 1, colour, blackAndWhite);
    return d.DrawColor;
  }
};

int CountPrefix(const std::vector<std::string>& memo, const std::string& prefix) {
  int n = 0;
  for (const auto& line : memo) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// Per group: two squares of 9 lines each (4 sides, passage, arrow head of 2,
// blocked port of 2); a push-button head of 23 (2 stems, bar, 20-segment
// dome) or a roller head of 2 stems and 2 circles; a spring of 6 or a detent
// of 8. Logic cells: a square, 3 stubs, the label, and what each kind adds.
TEST(ControlElementSymbol, SvgGroupOfEveryKind) {
  const struct {
    std::uint8_t kind;
    int lines, ellipses, texts;
  } cases[] = {
      {0, 9 + 9 + 23 + 6, 0, 0},  // push button
      {1, 9 + 9 + 2 + 6, 2, 0},  {2, 9 + 9 + 2 + 6, 2, 0},
      {3, 9 + 9 + 2 + 6, 2, 0},                     // roller switch
      {4, 9 + 9 + 23 + 8, 0, 0},                    // latching switch
      {5, 9 + 9 + 2 + 6, 2, 0},  {6, 4 + 3, 0, 1},  // AND
      {7, 4 + 3 + 3, 0, 1},                         // OR, with its three-line sign
      {8, 4 + 3, 1, 1},                             // inhibit, with the negation circle
      {9, 9 + 9 + 2 + 6, 2, 0},                     // any other kind is a roller contact
  };
  for (const auto& c : cases) {
    for (int p : {1, 2}) {
      const auto position = static_cast<std::uint8_t>(p);
      SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " position " << int(position));
      const auto memo = ElementFixture(c.kind, position).Memo();
      ASSERT_GE(memo.size(), 2u);
      EXPECT_EQ(memo.front(), "<g>");
      EXPECT_EQ(memo.back(), "</g>");
      EXPECT_EQ(CountPrefix(memo, "   <line "), c.lines);
      EXPECT_EQ(CountPrefix(memo, "   <ellipse "), c.ellipses);
      EXPECT_EQ(CountPrefix(memo, "   <text "), c.texts);
      EXPECT_EQ(memo.size(), static_cast<size_t>(c.lines + c.ellipses + c.texts + 2));
    }
  }
}

TEST(ControlElementSymbol, PushButtonAtRestAndActuated) {
  {
    SCOPED_TRACE("at rest");
    const auto segs = ElementFixture(0, 1).Svg();
    EXPECT_SEGMENT(segs, 108, 450, 108, 474);  // upper square
    EXPECT_SEGMENT(segs, 108, 450, 132, 450);
    EXPECT_SEGMENT(segs, 108, 468, 132, 468);  // straight passage
    EXPECT_SEGMENT(segs, 132, 468, 126, 465);
    EXPECT_SEGMENT(segs, 108, 456, 112.8f, 456);  // blocked port
    EXPECT_SEGMENT(segs, 112.8f, 459.43f, 112.8f, 452.57f);
    EXPECT_SEGMENT(segs, 108, 474, 108, 498);  // lower square
    EXPECT_SEGMENT(segs, 108, 498, 132, 498);
    EXPECT_SEGMENT(segs, 108, 480, 132, 492);          // diagonal passage
    EXPECT_SEGMENT(segs, 108, 480, 112, 484.8f);       // its arrow head
    EXPECT_SEGMENT(segs, 116.73f, 450, 116.73f, 438);  // stems
    EXPECT_SEGMENT(segs, 123.27f, 450, 123.27f, 438);
    EXPECT_SEGMENT(segs, 126, 438, 114, 438);  // bar under the dome centred at (120, 438)
    ASSERT_EQ(segs.size(), 47u);
    EXPECT_TRUE(test::Near(segs[21].x1, 126) && test::Near(segs[21].y1, 438));  // dome start
    EXPECT_TRUE(test::Near(segs[40].x2, 114) && test::Near(segs[40].y2, 438));  // dome end
    EXPECT_SEGMENT(segs, 114, 498, 126, 504);                                   // spring 498 .. 534
    EXPECT_SEGMENT(segs, 126, 528, 114, 534);
  }
  {
    SCOPED_TRACE("actuated: squares and head 24 lower, spring compressed to 522 .. 534");
    const auto segs = ElementFixture(0, 2).Svg();
    EXPECT_SEGMENT(segs, 108, 474, 108, 498);
    EXPECT_SEGMENT(segs, 108, 492, 132, 492);  // straight passage
    EXPECT_SEGMENT(segs, 108, 504, 132, 516);  // diagonal
    EXPECT_SEGMENT(segs, 126, 462, 114, 462);  // bar
    EXPECT_SEGMENT(segs, 114, 522, 126, 524);
    EXPECT_SEGMENT(segs, 126, 532, 114, 534);
    EXPECT_EQ(test::CountOf(segs, {114, 498, 126, 504}), 0);
  }
}

TEST(ControlElementSymbol, DetentReplacesTheSpringAndMovesWithTheSquares) {
  const struct {
    std::uint8_t position;
    float top;
  } cases[] = {{1, 498}, {2, 522}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.position));
    const auto segs = ElementFixture(4, c.position).Svg();
    EXPECT_SEGMENT(segs, 117.6f, c.top, 117.6f, c.top + 19.2f);
    EXPECT_SEGMENT(segs, 117.6f, c.top + 19.2f, 122.4f, c.top + 19.2f);
    EXPECT_SEGMENT(segs, 122.4f, c.top + 14.4f, 120, c.top + 12);
    EXPECT_SEGMENT(segs, 122.4f, c.top + 4.8f, 122.4f, c.top);
    const float springTip = c.position == 1 ? 6.f : 2.f;  // where a spring would bend
    EXPECT_EQ(test::CountOf(segs, {114, c.top, 126, c.top + springTip}), 0);
  }
}

TEST(ControlElementSymbol, RollerHeadAndLogicCellPieces) {
  auto has = [](const std::vector<std::string>& memo, const std::string& line) {
    for (const auto& l : memo)
      if (l == line) return true;
    return false;
  };
  const auto roller = ElementFixture(3, 1).Memo();
  EXPECT_TRUE(has(
      roller,
      R"(   <ellipse cx= "120" cy= "433.5" rx = "6" ry= "6"  fill="none" stroke="black"  stroke-width="1"  />)"));
  EXPECT_TRUE(has(
      roller,
      R"(   <ellipse cx= "120" cy= "433.5" rx = "3" ry= "3"  fill="none" stroke="black"  stroke-width="1"  />)"));

  const auto andCell = ElementFixture(6, 1, 150, 160).Memo();
  EXPECT_TRUE(has(andCell, R"(   <text x= "144" y= "184" style="font-size:16">&amp;</text>)"));
  const auto inhibit = ElementFixture(8, 1, 150, 160).Memo();
  EXPECT_TRUE(has(inhibit, R"(   <text x= "144" y= "184" style="font-size:16">&amp;</text>)"));
  EXPECT_TRUE(has(
      inhibit,
      R"(   <ellipse cx= "135.6" cy= "178" rx = "2.4" ry= "2.4"  fill="none" stroke="black"  stroke-width="1"  />)"));
  EXPECT_TRUE(
      has(inhibit, R"(   <line x1= "132" y1= "178" x2 ="133.2" y2= "178"  stroke="black"    />)"));
  const auto orCell = ElementFixture(7, 1, 150, 160).Memo();
  EXPECT_TRUE(has(orCell, R"(   <text x= "148" y= "184" style="font-size:16">1</text>)"));
  EXPECT_TRUE(
      has(orCell, R"(   <line x1= "140" y1= "168" x2 ="144" y2= "172"  stroke="black"    />)"));
  for (const auto* memo : {&andCell, &orCell, &inhibit}) {
    EXPECT_TRUE(
        has(*memo, R"(   <line x1= "138" y1= "160" x2 ="138" y2= "184"  stroke="black"    />)"));
    EXPECT_TRUE(
        has(*memo, R"(   <line x1= "132" y1= "166" x2 ="138" y2= "166"  stroke="black"    />)"));
    EXPECT_TRUE(
        has(*memo, R"(   <line x1= "168" y1= "178" x2 ="162" y2= "178"  stroke="black"    />)"));
  }
}

TEST(ControlElementSymbol, LabelHeightFollowsTheZoom) {
  const struct {
    float zoom;
    int height;  // 10 stands for the height already set
  } cases[] = {{0.5f, 10},  {0.99f, 10}, {1.0f, 16}, {1.1f, 16}, {1.9f, 16},
               {1.95f, 24}, {2.0f, 24},  {2.6f, 24}, {2.7f, 48}, {3.0f, 48}};
  for (const auto& c : cases) {
    for (std::uint8_t kind :
         {elementkind::AndCell, elementkind::OrCell, elementkind::InhibitCell}) {
      SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " kind " << int(kind));
      test::RecordingSurface s;
      s.fontHeight = 10;
      ElementFixture(kind, 1).Screen(s, Black, false, c.zoom);
      ASSERT_EQ(s.texts.size(), 1u);
      EXPECT_EQ(s.texts[0].height, c.height);
      // Only the AND cell leaves the small height behind.
      EXPECT_EQ(s.fontHeight, kind == elementkind::AndCell ? 8 : c.height);
    }
  }
}

// Below zoom 1 the labels keep whatever height is current, so in a full
// redraw a cell drawn after an AND cell inherits the height 8 it leaves.
TEST(ControlElementSymbol, SmallHeightCarriesOverFromAnAndCell) {
  auto circuit = std::make_unique<Circuit>();
  AddControlElement(*circuit, elementkind::OrCell, 1, 50, 50);        // OR before any AND
  AddControlElement(*circuit, elementkind::AndCell, 1, 100, 50);      // AND
  AddControlElement(*circuit, elementkind::OrCell, 1, 150, 50);       // OR after it
  AddControlElement(*circuit, elementkind::InhibitCell, 1, 200, 50);  // inhibit after it
  const struct {
    float zoom;
    std::vector<int> heights;
  } cases[] = {{0.9f, {10, 10, 8, 8}}, {1.1f, {16, 16, 16, 16}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    test::RecordingSurface s;
    DrawState d;
    d.ZoomFactor = c.zoom;
    d.DrawSurface = &s;
    DrawCircuit(*circuit, d, false);
    std::vector<int> heights;
    for (const auto& t : s.texts) heights.push_back(t.height);
    EXPECT_EQ(heights, c.heights);
  }
}

TEST(ControlElementSymbol, ConnectionDotsAndColours) {
  const struct {
    const char* name;
    Rgb colour;
    bool blackAndWhite;
    int dots;
    Rgb dotColour;
  } cases[] = {
      {"drawn", Black, false, 3, Magenta},
      {"palette", Black, true, 0, 0},
      {"palette highlight", Red, true, 0, 0},
      {"erased", White, false, 3, White},
  };
  for (std::uint8_t kind :
       {elementkind::PushButton, elementkind::RollerSwitch, elementkind::LatchingSwitch,
        elementkind::AndCell, elementkind::OrCell, elementkind::InhibitCell,
        elementkind::OnDelayTimer, elementkind::OffDelayTimer}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " kind " << int(kind));
      test::RecordingSurface s;
      const ElementFixture f(kind, 1);
      EXPECT_EQ(f.Screen(s, c.colour, c.blackAndWhite, 10.0f), Black);
      ASSERT_FALSE(s.lines.empty());
      for (const auto& l : s.lines) EXPECT_EQ(l.pen.colour, c.colour);
      for (const auto& t : s.texts) EXPECT_EQ(t.colour, c.colour);
      for (const auto& e : s.ellipses) EXPECT_EQ(e.pen.colour, c.colour);
      ASSERT_EQ(static_cast<int>(s.polygons.size()), c.dots);
      const ControlElement& e = f.circuit->controlElement[1];
      for (int k = 0; k < c.dots; ++k) {
        const auto& p = s.polygons[static_cast<size_t>(k)];
        EXPECT_EQ(p.brush.colour, c.dotColour);
        ASSERT_EQ(p.points.size(), 4u);
        // At zoom 10 the dot spans 20 pixels around the point.
        EXPECT_EQ((p.points[0].x + p.points[2].x) / 2, ToPixel(e.pointX[k + 1], 10.0f));
        EXPECT_EQ((p.points[0].y + p.points[2].y) / 2, ToPixel(e.pointY[k + 1], 10.0f));
      }
      EXPECT_EQ(s.pen.style, PenStyle::Solid);
    }
  }
}

}  // namespace
}  // namespace vorn
