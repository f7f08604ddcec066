// The chart as it reaches a drawing surface: squares for the steps, double for
// the initial ones, filled bars for the transitions, an arrow on each link back
// up and on no other, red for the texts that do not parse with their messages
// and for the names that match no part, a token in each active step's square,
// the edges' arrows as figures beside the letters, and all of it moved to the
// origin it is drawn at.
#include "grafcet/chart_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grafcet/chart_text.h"
#include "render/primitives.h"
#include "support/chart_fixtures.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::ChartBuilder;
using test::RecordingSurface;

struct Drawn {
  GrafcetLayout layout;
  RecordingSurface surface;
};

Drawn Draw(const Grafcet& g, const GrafcetProblems* problems = nullptr,
           const GrafcetRunState* run = nullptr, Pixel origin = {0, 0}) {
  Drawn d;
  d.layout = LayOutGrafcet(g, problems ? *problems : GrafcetProblems{});
  DrawGrafcet(d.surface, origin, {&g, problems, run}, d.layout);
  return d;
}

bool HasLine(const RecordingSurface& s, Pixel a, Pixel b) {
  return std::any_of(s.lines.begin(), s.lines.end(), [&](const test::DrawnLine& l) {
    return (l.from.x == a.x && l.from.y == a.y && l.to.x == b.x && l.to.y == b.y) ||
           (l.from.x == b.x && l.from.y == b.y && l.to.x == a.x && l.to.y == a.y);
  });
}

// The four edges of a box drawn as lines, the last pixels included.
bool HasOutline(const RecordingSurface& s, const ChartBox& b) {
  const int r = b.Right() - 1, d = b.Bottom() - 1;
  return HasLine(s, {b.x, b.y}, {r, b.y}) && HasLine(s, {r, b.y}, {r, d}) &&
         HasLine(s, {r, d}, {b.x, d}) && HasLine(s, {b.x, d}, {b.x, b.y});
}

ChartBox Inset(const ChartBox& b, int by) {
  return {b.x + by, b.y + by, b.width - 2 * by, b.height - 2 * by};
}

std::vector<const test::DrawnText*> TextsIn(const RecordingSurface& s, Rgb colour) {
  std::vector<const test::DrawnText*> out;
  for (const test::DrawnText& t : s.texts)
    if (t.colour == colour) out.push_back(&t);
  return out;
}

bool HasText(const RecordingSurface& s, const std::string& text, Rgb colour) {
  return std::any_of(s.texts.begin(), s.texts.end(), [&](const test::DrawnText& t) {
    return t.text == text && t.colour == colour;
  });
}

// The arrows of the links: triangles as long as the layout's arrow.
std::vector<const test::DrawnPolygon*> LinkArrows(const RecordingSurface& s) {
  std::vector<const test::DrawnPolygon*> out;
  for (const test::DrawnPolygon& p : s.polygons) {
    if (p.points.size() != 3) continue;
    const auto [low, high] = std::minmax_element(p.points.begin(), p.points.end(),
                                                 [](Pixel a, Pixel b) { return a.y < b.y; });
    if (high->y - low->y == chartsize::ArrowLength) out.push_back(&p);
  }
  return out;
}

TEST(ChartDrawing, SquaresDoubleSquaresAndBars) {
  const Grafcet g = test::LinearCycle();
  const Drawn d = Draw(g);
  for (std::size_t s = 1; s <= 5; ++s) {
    SCOPED_TRACE(s);
    const ChartBox& square = d.layout.steps[s].square;
    EXPECT_TRUE(HasOutline(d.surface, square));
    EXPECT_EQ(HasOutline(d.surface, Inset(square, chartsize::InitialInset)), s == 1)
        << "the inner square of the initial step, and of no other";
    EXPECT_TRUE(HasText(d.surface, std::to_string(s - 1), Black)) << "its number";
  }
  for (std::size_t t = 1; t <= 5; ++t) {
    SCOPED_TRACE(t);
    const ChartBox& bar = d.layout.transitions[t].bar;
    const auto filled = std::find_if(
        d.surface.polygons.begin(), d.surface.polygons.end(), [&](const test::DrawnPolygon& p) {
          return p.points.size() == 4 && p.points[0].x == bar.x && p.points[0].y == bar.y &&
                 p.points[2].x == bar.Right() - 1 && p.points[2].y == bar.Bottom() - 1;
        });
    ASSERT_NE(filled, d.surface.polygons.end()) << "the bar";
    EXPECT_TRUE(filled->brush.solid);
    EXPECT_EQ(filled->brush.colour, Black);
    EXPECT_TRUE(HasText(d.surface, "(" + std::to_string(t) + ")", Black));
  }
  // The actions in their rectangles, joined to their steps.
  const StepPlace& one = d.layout.steps[2];
  EXPECT_TRUE(HasOutline(d.surface, one.actions[0]));
  const int middle = one.square.y + one.square.height / 2;
  EXPECT_TRUE(HasLine(d.surface, {one.square.Right() - 1, middle}, {one.actions[0].x, middle}));
  EXPECT_TRUE(HasText(d.surface, "A+", Black));
  // Black lines and texts only, and nothing behind the texts.
  for (const test::DrawnLine& l : d.surface.lines) EXPECT_EQ(l.pen.colour, Black);
  EXPECT_TRUE(TextsIn(d.surface, Red).empty());
}

TEST(ChartDrawing, ArrowsOnTheLinksBackUpAndNoOther) {
  Grafcet noLoop;
  ChartBuilder(noLoop).InitialStep(0).Step(1).Transition(1, {0}, {1}, "a");
  Grafcet twoLoops;
  ChartBuilder(twoLoops)
      .InitialStep(0)
      .Step(1)
      .Step(2)
      .Transition(1, {0}, {1}, "a")
      .Transition(2, {1}, {2}, "b")
      .Transition(3, {2}, {1}, "reprise")
      .Transition(4, {2}, {0}, "fin");
  const struct {
    const char* name;
    Grafcet chart;
    std::size_t arrows;
  } cases[] = {{"a cycle", test::LinearCycle(), 1},
               {"a selection", test::SelectionChart(), 1},
               {"a parallel sequence", test::ParallelChart(), 1},
               {"no loop", noLoop, 0},
               {"a repeat and a loop", twoLoops, 2}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const Drawn d = Draw(k.chart);
    const std::vector<const test::DrawnPolygon*> arrows = LinkArrows(d.surface);
    ASSERT_EQ(arrows.size(), k.arrows);
    for (const test::DrawnPolygon* a : arrows) {
      const Pixel tip = a->points[0];
      EXPECT_LT(tip.y, a->points[1].y) << "pointing up";
      // On the lane of a link back up, between its ends.
      const bool onALaneUp =
          std::any_of(d.layout.links.begin(), d.layout.links.end(), [&](const ChartLink& l) {
            for (std::size_t i = 1; i < l.points.size(); ++i) {
              const Pixel p = l.points[i - 1], q = l.points[i];
              if (l.upward && p.x == tip.x && q.x == tip.x && q.y < tip.y && tip.y < p.y)
                return true;
            }
            return false;
          });
      EXPECT_TRUE(onALaneUp);
    }
  }
}

TEST(ChartDrawing, WhatDoesNotParseIsRedWithItsMessageBeneath) {
  Grafcet g = test::LinearCycle();
  SetGrafcetText(g.transition[2].receptivity, "\xE2\x86\x91(a1");
  GrafcetProblems problems;
  problems.receptivity[2] = "parenthèse fermante attendue";
  problems.action[{4, 0}] = "nom attendu";
  problems.unknownNames = {"m", "x9"};
  const Drawn d = Draw(g, &problems);

  std::vector<std::string> red;
  for (const test::DrawnText* t : TextsIn(d.surface, Red)) red.push_back(t->text);
  const std::vector<std::string> expected = {"A-",
                                             "nom attendu",
                                             "(a1",
                                             "parenth\xE8se fermante attendue",
                                             "\xAB m \xBB : aucun composant ne porte ce nom",
                                             "\xAB x9 \xBB : aucun composant ne porte ce nom"};
  EXPECT_EQ(red, expected) << "in Windows-1252, and nothing else red";
  const auto at = [&](const std::string& text) {
    return *std::find_if(d.surface.texts.begin(), d.surface.texts.end(),
                         [&](const test::DrawnText& t) { return t.text == text; });
  };
  const test::DrawnText& receptivity = at("(a1");
  const test::DrawnText& message = at("parenth\xE8se fermante attendue");
  EXPECT_GT(message.y, receptivity.y) << "beneath it";
  EXPECT_EQ(message.x, d.layout.transitions[2].receptivity.x);
  EXPECT_LT(std::abs(message.height), std::abs(receptivity.height)) << "in smaller letters";
  // The edge's arrow of a receptivity in red is red too.
  const bool redArrow = std::any_of(
      d.surface.polygons.begin(), d.surface.polygons.end(),
      [](const test::DrawnPolygon& p) { return p.points.size() == 3 && p.brush.colour == Red; });
  EXPECT_TRUE(redArrow);
  EXPECT_TRUE(HasText(d.surface, "b1", Black)) << "the other receptivities stay black";
}

TEST(ChartDrawing, ActiveStepsCarryATokenInTheirSquare) {
  const Grafcet g = test::ParallelChart();
  EXPECT_TRUE(Draw(g).surface.ellipses.empty()) << "no token outside a run";
  GrafcetRunState run;
  run.active[2] = 1;
  run.active[4] = 1;
  const Drawn d = Draw(g, nullptr, &run);
  ASSERT_EQ(d.surface.ellipses.size(), 2u);
  for (const int s : {2, 4}) {
    const ChartBox& square = d.layout.steps[static_cast<std::size_t>(s)].square;
    const auto token = std::find_if(d.surface.ellipses.begin(), d.surface.ellipses.end(),
                                    [&](const test::DrawnEllipse& e) {
                                      return e.x1 > square.x && e.x2 < square.Right() &&
                                             e.y1 > square.y && e.y2 < square.Bottom();
                                    });
    ASSERT_NE(token, d.surface.ellipses.end()) << "step " << s;
    // Its box leaves out its right edge.
    EXPECT_EQ(token->x1 + token->x2 - 1, 2 * square.x + square.width) << "across its middle";
    EXPECT_TRUE(token->brush.solid);
    EXPECT_EQ(token->brush.colour, Black);
  }
}

TEST(ChartDrawing, EdgesAreDrawnAsArrowsNeverSentAsText) {
  Grafcet g;
  ChartBuilder(g)
      .InitialStep(0, {"A si \xE2\x86\x91"
                       "b"})
      .Transition(1, {0}, {0},
                  "\xE2\x86\x91m.\xE2\x86\x93p+^q+\xC2\xAC"
                  "a\xC2\xB7"
                  "b");
  const Drawn d = Draw(g);
  std::vector<std::string> texts;
  for (const test::DrawnText& t : d.surface.texts) texts.push_back(t.text);
  const std::vector<std::string> expected = {"0",
                                             "A si ",
                                             "b",
                                             "(1)",
                                             "m.",
                                             "p+",
                                             "q+\xAC"
                                             "a\xB7"
                                             "b"};
  EXPECT_EQ(texts, expected);
  // A stem for each arrow, beside the letters it comes before.
  const ChartBox& r = d.layout.transitions[1].receptivity;
  int stems = 0;
  for (const test::DrawnLine& l : d.surface.lines)
    if (l.from.x == l.to.x && l.to.y - l.from.y == chartsize::TextPixels - 3 && l.from.y >= r.y &&
        l.to.y <= r.Bottom())
      ++stems;
  EXPECT_EQ(stems, 3);
  const auto m = std::find_if(d.surface.texts.begin(), d.surface.texts.end(),
                              [](const test::DrawnText& t) { return t.text == "m."; });
  EXPECT_GT(m->x, r.x) << "after its arrow";
}

TEST(ChartDrawing, DrawnAtItsOrigin) {
  const Grafcet g = test::SelectionChart();
  GrafcetRunState run;
  run.active[1] = 1;
  const Drawn home = Draw(g, nullptr, &run);
  const Drawn moved = Draw(g, nullptr, &run, {40, -30});
  ASSERT_EQ(home.surface.lines.size(), moved.surface.lines.size());
  for (std::size_t i = 0; i < home.surface.lines.size(); ++i) {
    EXPECT_EQ(moved.surface.lines[i].from.x, home.surface.lines[i].from.x + 40);
    EXPECT_EQ(moved.surface.lines[i].to.y, home.surface.lines[i].to.y - 30);
  }
  ASSERT_EQ(home.surface.polygons.size(), moved.surface.polygons.size());
  EXPECT_EQ(moved.surface.polygons[0].points[1].x, home.surface.polygons[0].points[1].x + 40);
  ASSERT_EQ(home.surface.texts.size(), moved.surface.texts.size());
  EXPECT_EQ(moved.surface.texts[3].y, home.surface.texts[3].y - 30);
  ASSERT_EQ(moved.surface.ellipses.size(), 1u);
  EXPECT_EQ(moved.surface.ellipses[0].x1, home.surface.ellipses[0].x1 + 40);
}

}  // namespace
}  // namespace vorn
