// Helpers for the symbol tests: run a drawer in SVG mode at zoom 1 and read
// its line elements back as circuit coordinates.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "render/blank_surface.h"
#include "render/draw_state.h"
#include "render/svg_surface.h"

namespace vorn::test {

struct Segment {
  float x1, y1, x2, y2;
};

// Runs draw(d) on an SVG surface at zoom 1; returns the SVG lines.
template <class Draw>
std::vector<std::string> SvgLinesOf(Draw&& draw) {
  BlankSurface blank;
  SvgSurface svg(blank);
  DrawState d;
  d.ZoomFactor = 1.0f;
  d.DrawSurface = &svg;
  draw(d);
  return svg.Lines();
}

// The line elements of an SVG group, in order; fails the test when the lines
// are not one "<g>" ... "</g>" group holding only line elements.
inline std::vector<Segment> GroupSegments(const std::vector<std::string>& memo) {
  std::vector<Segment> out;
  EXPECT_GE(memo.size(), 2u);
  if (memo.size() < 2) return out;
  EXPECT_EQ(memo.front(), "<g>");
  EXPECT_EQ(memo.back(), "</g>");
  for (std::size_t i = 1; i + 1 < memo.size(); ++i) {
    Segment s{};
    const int n =
        std::sscanf(memo[i].c_str(), "   <line x1= \"%f\" y1= \"%f\" x2 =\"%f\" y2= \"%f\"", &s.x1,
                    &s.y1, &s.x2, &s.y2);
    EXPECT_EQ(n, 4) << "not a line element: " << memo[i];
    out.push_back(s);
  }
  return out;
}

// The SVG writes coordinates rounded to two decimals, so one reads back
// within half a hundredth of the value drawn.
inline bool Near(float a, float b) {
  return std::fabs(a - b) < 0.006f;
}

inline bool Same(const Segment& s, Segment e) {
  return Near(s.x1, e.x1) && Near(s.y1, e.y1) && Near(s.x2, e.x2) && Near(s.y2, e.y2);
}

inline int CountOf(const std::vector<Segment>& segs, Segment e) {
  int n = 0;
  for (const Segment& s : segs) n += Same(s, e) ? 1 : 0;
  return n;
}

inline std::string Show(Segment e) {
  char b[96];
  std::snprintf(b, sizeof b, "(%g, %g)-(%g, %g)", e.x1, e.y1, e.x2, e.y2);
  return b;
}

}  // namespace vorn::test

// Expects the segment among segs (exact up to the two decimals of the SVG).
#define EXPECT_SEGMENT(segs, ...)                                               \
  EXPECT_GE(::vorn::test::CountOf(segs, ::vorn::test::Segment{__VA_ARGS__}), 1) \
      << "missing " << ::vorn::test::Show(::vorn::test::Segment{__VA_ARGS__})
