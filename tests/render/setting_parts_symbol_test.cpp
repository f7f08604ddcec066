// The symbols of the parts with a setting: the two timers, the counter and
// the one-way flow control. What a user reads off them: where their lines
// attach, which way a check valve lets the air through, the setting outside a
// run and the count against it during one, the output shown, and an erasing
// in white that leaves nothing of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

// What a drawer wrote in SVG at zoom 1: its line elements and its texts.
struct Svg {
  std::vector<Segment> lines;
  std::vector<std::string> texts;  // as "x y size text"
  int ellipses = 0;
};

template <class Draw>
Svg SvgOf(Draw&& draw) {
  test::RecordingSurface s;
  SvgSurface svg(s);
  DrawState d;
  d.ZoomFactor = 1.0f;
  d.DrawSurface = &svg;
  SetFontHeight(d, 10);
  draw(d);
  Svg out;
  const std::vector<std::string> memo = svg.Lines();
  EXPECT_EQ(memo.front(), "<g>");
  EXPECT_EQ(memo.back(), "</g>");
  for (const std::string& line : memo) {
    Segment seg{};
    float x = 0, y = 0;
    int size = 0;
    char text[64] = {};
    if (std::sscanf(line.c_str(), "   <line x1= \"%f\" y1= \"%f\" x2 =\"%f\" y2= \"%f\"", &seg.x1,
                    &seg.y1, &seg.x2, &seg.y2) == 4) {
      out.lines.push_back(seg);
    } else if (std::sscanf(line.c_str(),
                           "   <text x= \"%f\" y= \"%f\" style=\"font-size:%d\">%63[^<]", &x, &y,
                           &size, text) == 4) {
      char shown[128];
      std::snprintf(shown, sizeof shown, "%g %g %d %s", x, y, size, text);
      out.texts.emplace_back(shown);
    } else if (line.rfind("   <ellipse ", 0) == 0) {
      ++out.ellipses;
    }
  }
  // The small texts leave the font height as it was.
  EXPECT_EQ(FontHeight(d), 10);
  return out;
}

struct Parts {
  std::unique_ptr<Circuit> c = std::make_unique<Circuit>();
};

// --- the timers, origin (200, 100) ---

Svg TimerSvg(std::uint8_t kind, const ElementRunState* run, std::uint16_t delay = 5) {
  Parts p;
  AddControlElement(*p.c, kind, 1, 200, 100);
  p.c->controlElement.Extra(1).settings.value = delay;
  return SvgOf([&](DrawState& d) { DrawControlElement(*p.c, d, 1, Black, false, run); });
}

TEST(TimerSymbol, ItsLinesAttachAtTheEndsOfItsPortsAndPilotLine) {
  Parts p;
  AddControlElement(*p.c, elementkind::OnDelayTimer, 1, 200, 100);
  const ControlElement& e = p.c->controlElement[1];
  EXPECT_EQ(p.c->controlElement.Extra(1).settings.value, 5);
  // Input on the left, supply under the cell at rest, output above it.
  EXPECT_EQ(e.pointX[1], 124.0f);
  EXPECT_EQ(e.pointY[1], 112.0f);
  EXPECT_EQ(e.pointX[2], 206.0f);
  EXPECT_EQ(e.pointY[2], 138.0f);
  EXPECT_EQ(e.pointX[3], 206.0f);
  EXPECT_EQ(e.pointY[3], 92.0f);
  for (const std::uint8_t kind : {elementkind::OnDelayTimer, elementkind::OffDelayTimer}) {
    SCOPED_TRACE(int(kind));
    const Svg svg = TimerSvg(kind, nullptr);
    EXPECT_SEGMENT(svg.lines, 124, 112, 164, 112);  // the pilot line, to the pilot's box
    EXPECT_SEGMENT(svg.lines, 206, 124, 206, 138);  // the supply
    EXPECT_SEGMENT(svg.lines, 206, 100, 206, 92);   // the output
    EXPECT_SEGMENT(svg.lines, 200, 100, 200, 124);  // the cell at rest over them
    EXPECT_SEGMENT(svg.lines, 206, 100, 218, 124);  // its passage, output to exhaust
    EXPECT_SEGMENT(svg.lines, 158, 112, 158, 120);  // the reservoir's stem
    // The throttle's two arcs, the reservoir's two round ends and the ball.
    EXPECT_EQ(svg.ellipses, 1);
  }
}

// The check valve beside the throttle: on-delay, its seat's point towards the
// reservoir, so that the reservoir empties at once; off-delay, turned the
// other way, so that it fills at once.
TEST(TimerSymbol, TheCheckValveTellsTheOnDelayFromTheOffDelay) {
  const Segment towardsReservoir{143.5f, 101, 139.5f, 97.8f};
  const Segment towardsInput{136.5f, 101, 140.5f, 97.8f};
  const Svg on = TimerSvg(elementkind::OnDelayTimer, nullptr);
  const Svg off = TimerSvg(elementkind::OffDelayTimer, nullptr);
  EXPECT_EQ(test::CountOf(on.lines, towardsReservoir), 1);
  EXPECT_EQ(test::CountOf(on.lines, towardsInput), 0);
  EXPECT_EQ(test::CountOf(off.lines, towardsReservoir), 0);
  EXPECT_EQ(test::CountOf(off.lines, towardsInput), 1);
  EXPECT_EQ(on.lines.size(), off.lines.size());
}

TEST(TimerSymbol, ShowsItsDelayOutsideARunAndItsCountAgainstItDuringOne) {
  const ElementRunState counting{3, 1, 0};
  const ElementRunState reached{5, 1, 1};
  const struct {
    const char* name;
    const ElementRunState* run;
    std::uint16_t delay;
    const char* text;
    float restCell;  // the left side of the cell at rest
  } cases[] = {
      {"outside a run", nullptr, 5, "129 129 8 5", 200},
      {"counting", &counting, 5, "129 129 8 3/5", 200},
      {"a longer delay", &counting, 12, "129 129 8 3/12", 200},
      // The output on: the piloted cell is over the ports, the spring pressed.
      {"output on", &reached, 5, "129 129 8 5/5", 224},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Svg svg = TimerSvg(elementkind::OnDelayTimer, c.run, c.delay);
    EXPECT_EQ(svg.texts, std::vector<std::string>{c.text});
    EXPECT_SEGMENT(svg.lines, c.restCell, 100, c.restCell, 124);
    EXPECT_SEGMENT(svg.lines, c.restCell + 6, 100, c.restCell + 18, 124);
    // The ports stay where the lines attach.
    EXPECT_SEGMENT(svg.lines, 206, 124, 206, 138);
    EXPECT_SEGMENT(svg.lines, 206, 100, 206, 92);
  }
  // The piloted cell's passage from the supply to the output lies over the
  // ports only with the output on.
  EXPECT_EQ(
      test::CountOf(TimerSvg(elementkind::OnDelayTimer, &reached).lines, {206, 124, 206, 100}), 1);
  EXPECT_EQ(
      test::CountOf(TimerSvg(elementkind::OnDelayTimer, &counting).lines, {206, 124, 206, 100}), 0);
}

// --- the counter, origin (300, 100) ---

Svg CounterSvg(const ElementRunState* run) {
  Parts p;
  AddCounter(*p.c, 300, 100);
  return SvgOf([&](DrawState& d) { DrawMemory(*p.c, d, 1, Black, false, run); });
}

TEST(CounterSymbol, ABoxOnTheMemorysPointsWithItsInputsNamedAndItsPreset) {
  Parts p;
  AddCounter(*p.c, 300, 100);
  EXPECT_EQ(p.c->memory.Extra(1).kind, memorykind::Counter);
  EXPECT_EQ(p.c->memory.Extra(1).settings.value, 3);
  const Svg svg = CounterSvg(nullptr);
  EXPECT_SEGMENT(svg.lines, 264, 107.2f, 271.2f, 107.2f);  // count input, point 1
  EXPECT_SEGMENT(svg.lines, 264, 121.6f, 271.2f, 121.6f);  // reset, point 2
  EXPECT_SEGMENT(svg.lines, 336, 107.2f, 328.8f, 107.2f);  // output, point 3
  EXPECT_SEGMENT(svg.lines, 300, 128.8f, 300, 136);        // supply, point 4
  EXPECT_SEGMENT(svg.lines, 280.8f, 100, 280.8f, 128.8f);  // the inputs' column
  // A memory's dash-dot split would say it is a memory: a counter has none.
  EXPECT_EQ(test::CountOf(svg.lines, {271.2f, 114.4f, 328.8f, 114.4f}), 0);
  EXPECT_EQ(svg.lines.size(), 4u + 4 + 1);
  const std::vector<std::string> texts = {"273 111 8 C", "273 125 8 R", "302 120 11 3"};
  EXPECT_EQ(svg.texts, texts);
  const ElementRunState counted{2, 0, 0};
  EXPECT_EQ(CounterSvg(&counted).texts.back(), "295 120 11 2/3");
}

// During a run a lamp by the output is black while the count has reached the
// preset; outside a run there is none, and a memory keeps its two markers.
TEST(CounterSymbol, ALampByTheOutputDuringARun) {
  const ElementRunState below{2, 0, 0};
  const ElementRunState reached{3, 1, 1};
  const struct {
    const char* name;
    const ElementRunState* run;
    Rgb colour;
    std::vector<Rgb> squares;  // the four dots, then the lamp
  } cases[] = {
      {"outside a run", nullptr, Black, {Magenta, Magenta, Magenta, Magenta}},
      {"below the preset", &below, Black, {Magenta, Magenta, Magenta, Magenta, White}},
      {"preset reached", &reached, Black, {Magenta, Magenta, Magenta, Magenta, Black}},
      {"erased", &reached, White, {White, White, White, White, White}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    AddCounter(*p.c, 300, 100);
    test::RecordingSurface s;
    DrawState d{10.0f, &s, Black};
    DrawMemory(*p.c, d, 1, c.colour, false, c.run);
    std::vector<Rgb> squares;
    for (const test::DrawnPolygon& poly : s.polygons) squares.push_back(poly.brush.colour);
    EXPECT_EQ(squares, c.squares);
    if (c.run) {
      EXPECT_EQ(s.polygons.back().points[0].x, ToPixel(323 - 2, 10.0f));
    }
    EXPECT_EQ(d.DrawColor, Black);
  }
}

// --- the flow control, origin (100, 200) ---

TEST(FlowControlSymbol, InlineBetweenItsTwoPortsWithItsCheckValveOpenTowardsPortFour) {
  Parts p;
  AddFlowControl(*p.c, 100, 200);
  const Valve& v = p.c->valve[1];
  EXPECT_EQ(v.valveType, valvetype::FlowControl);
  EXPECT_EQ(p.c->valve.Extra(1).settings.value, 3);
  EXPECT_EQ(p.c->valveActuator.count, 2);
  EXPECT_EQ(v.pointX[1], 100.0f);
  EXPECT_EQ(v.pointY[1], 224.0f);
  EXPECT_EQ(v.pointX[4], 100.0f);
  EXPECT_EQ(v.pointY[4], 176.0f);
  const Svg svg = SvgOf([&](DrawState& d) { DrawValve(*p.c, d, 1, Black, false); });
  EXPECT_SEGMENT(svg.lines, 100, 224, 100, 176);  // the line from port to port
  // The bypass; the check valve's seat points down at port 1, so the air
  // from port 1 lifts its ball and the air from port 4 goes through the
  // throttle.
  EXPECT_SEGMENT(svg.lines, 100, 214, 117, 214);
  EXPECT_SEGMENT(svg.lines, 117, 205.25f, 112.2f, 199.25f);
  EXPECT_SEGMENT(svg.lines, 117, 205.25f, 121.8f, 199.25f);
  // The throttle's arrow, and the two arcs pinching the line.
  EXPECT_SEGMENT(svg.lines, 91.75f, 209.75f, 108.25f, 190.25f);
  EXPECT_EQ(svg.ellipses, 1);
  EXPECT_TRUE(svg.texts.empty());
  EXPECT_EQ(svg.lines.size(), 1u + 40 + 3 + 4 + 2 + 4);

  // The red dots on ports 1 and 4 only; no pilot.
  test::RecordingSurface s;
  DrawState d{1.0f, &s, Black};
  DrawValve(*p.c, d, 1, Black, false);
  ASSERT_EQ(s.polygons.size(), 2u);
  for (const test::DrawnPolygon& poly : s.polygons) EXPECT_EQ(poly.brush.colour, Red);
  EXPECT_EQ(s.polygons[0].points[0].y, 225);
  EXPECT_EQ(s.polygons[1].points[0].y, 177);
  for (const test::DrawnLine& l : s.lines) EXPECT_NE(l.pen.colour, Magenta);
  EXPECT_EQ(s.pen.style, PenStyle::Solid);
}

// --- all three ---

// A text the zoom makes smaller than 5 pixels is noise, as in the library's
// small pictures: it is left out; the font height stays as it was.
TEST(SettingPartsSymbol, TextsTooSmallToReadAreLeftOut) {
  Parts p;
  AddControlElement(*p.c, elementkind::OnDelayTimer, 1, 200, 100);
  AddCounter(*p.c, 300, 100);
  const struct {
    float zoom;
    std::size_t texts;
  } cases[] = {{0.4f, 0}, {0.45f, 1}, {0.6f, 4}, {1.1f, 4}};  // 0.45: the larger count alone
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    test::RecordingSurface s;
    s.fontHeight = 10;
    DrawState d{c.zoom, &s, Black};
    DrawControlElement(*p.c, d, 1, Black, false);
    DrawMemory(*p.c, d, 1, Black, false);
    EXPECT_EQ(s.texts.size(), c.texts);
    EXPECT_EQ(s.fontHeight, 10);
  }
}

// Erasing in white, as run mode does before it draws a part again, paints
// every figure white, whatever the run shows; a drawer leaves black behind.
TEST(SettingPartsSymbol, ErasingInWhiteLeavesNothingOfThem) {
  Parts p;
  AddControlElement(*p.c, elementkind::OnDelayTimer, 1, 200, 100);
  AddControlElement(*p.c, elementkind::OffDelayTimer, 1, 200, 200);
  AddCounter(*p.c, 300, 100);
  AddFlowControl(*p.c, 100, 200);
  const ElementRunState run{4, 1, 1};
  const auto draws = std::vector<std::function<void(DrawState&)>>{
      [&](DrawState& d) { DrawControlElement(*p.c, d, 1, White, false, &run); },
      [&](DrawState& d) { DrawControlElement(*p.c, d, 2, White, false, &run); },
      [&](DrawState& d) { DrawMemory(*p.c, d, 1, White, false, &run); },
      [&](DrawState& d) { DrawValve(*p.c, d, 1, White, false); },
  };
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    test::RecordingSurface s;
    DrawState d{1.1f, &s, Black};
    draws[i](d);
    ASSERT_FALSE(s.lines.empty());
    for (const auto& l : s.lines) EXPECT_EQ(l.pen.colour, White);
    for (const auto& e : s.ellipses) EXPECT_EQ(e.pen.colour, White);
    for (const auto& t : s.texts) EXPECT_EQ(t.colour, White);
    for (const auto& poly : s.polygons) EXPECT_EQ(poly.brush.colour, White);
    EXPECT_EQ(d.DrawColor, Black);
  }
}

}  // namespace
}  // namespace vorn
