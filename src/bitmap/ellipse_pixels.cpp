#include "bitmap/ellipse_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace vorn {

namespace {

// The bitmap's pixels a figure may touch, each marked once: the part of the
// bitmap within a figure's box.
class PixelMarks {
 public:
  PixelMarks(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             int width, int height)
      : left_(std::max<std::int64_t>(left, 0)),
        top_(std::max<std::int64_t>(top, 0)),
        right_(std::min<std::int64_t>(right, width)),
        bottom_(std::min<std::int64_t>(bottom, height)) {
    if (left_ < right_ && top_ < bottom_)
      marks_.resize(static_cast<std::size_t>((right_ - left_) * (bottom_ - top_)));
  }
  bool Contains(std::int64_t x, std::int64_t y) const {
    return x >= left_ && x < right_ && y >= top_ && y < bottom_;
  }
  // Adds the pixel to `into` the first time it is marked.
  void Mark(std::int64_t x, std::int64_t y, std::vector<Pixel>& into) {
    if (!Contains(x, y)) return;
    std::uint8_t& mark =
        marks_[static_cast<std::size_t>((y - top_) * (right_ - left_) + x - left_)];
    if (mark != 0) return;
    mark = 1;
    into.push_back({static_cast<int>(x), static_cast<int>(y)});
  }

 private:
  std::int64_t left_, top_, right_, bottom_;
  std::vector<std::uint8_t> marks_;
};

// The ellipse the outline follows, in pixel indices: pixel (x, y) has its
// centre on (x, y) here.
struct Curve {
  double cx, cy;  // the centre
  double a, b;    // the half axes, horizontal and vertical
};

Curve OutlineCurve(const EllipseFigure& e) {
  const double a = (e.width - 1) / 2.0;
  const double b = (e.height - 1) / 2.0;
  return {e.left + a, e.top + b, a, b};
}

std::int64_t Nearest(double v) {
  return static_cast<std::int64_t>(std::floor(v + 0.5));
}

// The fill: per row, the pixels whose centre lies inside the ellipse of the box.
void AddFill(const EllipseFigure& e, int width, int height, FigurePixels& out) {
  const double rx = e.width / 2.0, ry = e.height / 2.0;
  const double cx = e.left + rx, cy = e.top + ry;
  const int first = std::max(e.top, 0);
  const int last = static_cast<int>(std::min<std::int64_t>(std::int64_t{e.top} + e.height, height));
  for (int y = first; y < last; ++y) {
    const double v = (y + 0.5 - cy) / ry;
    if (v * v >= 1) continue;
    const double half = rx * std::sqrt(1 - v * v);
    const std::int64_t x1 =
        std::max<std::int64_t>(static_cast<std::int64_t>(std::ceil(cx - half - 0.5)), 0);
    const std::int64_t x2 =
        std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(cx + half - 0.5)), width - 1);
    for (std::int64_t x = x1; x <= x2; ++x) out.fill.push_back({static_cast<int>(x), y});
  }
}

// The length of the outline from its start, the rightmost point, to the point
// at angle t, the outline running down, left, up and back: counted as a pen
// counts a line's steps, along the axis the outline moves further on.
class OutlineLength {
 public:
  explicit OutlineLength(const Curve& c)
      : c_(c),
        turn_(std::atan2(c.b, c.a)),
        steepRise_(c.b * std::sin(turn_)),
        flatRun_(c.a * std::cos(turn_)) {}
  double SteepRise() const { return steepRise_; }
  double FlatRun() const { return flatRun_; }
  double Quarter() const { return steepRise_ + flatRun_; }

  double At(double t) const {
    constexpr double Right = std::numbers::pi / 2;
    const double quarter = std::min(std::floor(t / Right), 3.0);
    const double within = t - quarter * Right;
    // The second and fourth quarters run as the first one backwards.
    const bool backwards = static_cast<int>(quarter) % 2 == 1;
    const double inQuarter =
        backwards ? Quarter() - FirstQuarter(Right - within) : FirstQuarter(within);
    return quarter * Quarter() + inQuarter;
  }

 private:
  // From the rightmost point down to the lowest: steep, then flat.
  double FirstQuarter(double t) const {
    if (t <= turn_) return c_.b * std::sin(t);
    return steepRise_ + c_.a * (std::cos(turn_) - std::cos(t));
  }

  Curve c_;
  double turn_, steepRise_, flatRun_;
};

// The parts of the outline a patterned pen counts. The desktop's pen counts
// only the parts of the outline within its scratch bitmap (the ellipse's box
// and a pixel around it, cut to the drawing) and half a pixel beyond, so a
// pattern runs on from where the outline comes back into the drawing.
class CountedLength {
 public:
  CountedLength(const EllipseFigure& e, const Curve& c, const OutlineLength& length, int width,
                int height) {
    const double x0 = std::max(e.left - 1, 0) - 1.5;
    const double x1 =
        static_cast<double>(std::min<std::int64_t>(std::int64_t{e.left} + e.width, width - 1)) +
        1.5;
    const double y0 = std::max(e.top - 1, 0) - 1.5;
    const double y1 =
        static_cast<double>(std::min<std::int64_t>(std::int64_t{e.top} + e.height, height - 1)) +
        1.5;
    if (c.cx - c.a >= x0 && c.cx + c.a <= x1 && c.cy - c.b >= y0 && c.cy + c.b <= y1) return;
    // Where the outline crosses the edges of that area, in angles.
    constexpr double Turn = 2 * std::numbers::pi;
    std::vector<double> cuts = {0, Turn};
    auto cut = [&](double t) { cuts.push_back(t < 0 ? t + Turn : t); };
    for (const double x : {x0, x1}) {
      if (c.a <= 0 || std::abs(x - c.cx) > c.a) continue;
      const double t = std::acos((x - c.cx) / c.a);
      cut(t);
      cut(-t);
    }
    for (const double y : {y0, y1}) {
      if (c.b <= 0 || std::abs(y - c.cy) > c.b) continue;
      const double t = std::asin((y - c.cy) / c.b);
      cut(t);
      cut(std::numbers::pi - t);
    }
    std::sort(cuts.begin(), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      const double middle = (cuts[i] + cuts[i + 1]) / 2;
      const double x = c.cx + c.a * std::cos(middle), y = c.cy + c.b * std::sin(middle);
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
        counted_.push_back({length.At(cuts[i]), length.At(cuts[i + 1])});
    }
    cut_ = true;
  }

  // The part of the length up to `along` that the pen counts.
  double Upto(double along) const {
    if (!cut_) return along;
    double counted = 0;
    for (const auto& [from, to] : counted_) counted += std::clamp(along, from, to) - from;
    return counted;
  }

 private:
  bool cut_ = false;
  std::vector<std::pair<double, double>> counted_;
};

// A thin outline: for each row across the steep parts and each column across
// the flat parts, the pixel nearest the curve, on both sides of the centre.
void AddThinOutline(const EllipseFigure& e, int width, int height, FigurePixels& out) {
  const Curve c = OutlineCurve(e);
  const OutlineLength length(c);
  const double quarter = length.Quarter();
  const CountedLength counted(e, c, length, width, height);
  PixelMarks marks(e.left, e.top, std::int64_t{e.left} + e.width, std::int64_t{e.top} + e.height,
                   width, height);
  auto add = [&](std::int64_t x, std::int64_t y, double along) {
    if (along < 0) along += 4 * quarter;
    // A flat ellipse's outline goes along its row and back: the desktop's
    // pattern shows on the way out only.
    if (c.b <= 0 && along > 2 * quarter) return;
    const LinePen pen{e.style, 1};
    if (PatternPaints(pen, static_cast<std::int64_t>(std::floor(counted.Upto(along)))))
      marks.Mark(x, y, out.outline);
  };
  // The steep parts; half a pixel beyond the turn, so they meet the flat parts.
  const int firstRow = std::max(e.top, 0);
  const int lastRow =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{e.top} + e.height, height)) - 1;
  for (int y = firstRow; y <= lastRow; ++y) {
    const double rise = std::abs(c.cy - y);
    if (rise > length.SteepRise() + 0.5) continue;
    const double s = c.b > 0 ? std::min(rise / c.b, 1.0) : 0.0;
    const double run = c.a * std::sqrt(1 - s * s);
    const bool below = y >= c.cy;
    add(Nearest(c.cx + run), y, below ? rise : -rise);
    add(Nearest(c.cx - run), y, below ? 2 * quarter - rise : 2 * quarter + rise);
  }
  const int firstColumn = std::max(e.left, 0);
  const int lastColumn =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{e.left} + e.width, width)) - 1;
  for (int x = firstColumn; x <= lastColumn; ++x) {
    const double run = std::abs(x - c.cx);
    if (run > length.FlatRun() + 0.5) continue;
    const double s = c.a > 0 ? std::min(run / c.a, 1.0) : 0.0;
    const double rise = c.b * std::sqrt(1 - s * s);
    const bool right = x >= c.cx;
    add(x, Nearest(c.cy + rise), right ? quarter - run : quarter + run);
    add(x, Nearest(c.cy - rise), right ? 3 * quarter + run : 3 * quarter - run);
  }
}

// A wide outline: the pixels whose centre lies within a pixel of the curve,
// found from points taken along it a tenth of a pixel apart, over the bitmap
// only: away from it the walk moves on as far as the curve cannot come back.
void AddWideOutline(const EllipseFigure& e, int width, int height, FigurePixels& out) {
  const Curve c = OutlineCurve(e);
  PixelMarks marks(std::int64_t{e.left} - 1, std::int64_t{e.top} - 1,
                   std::int64_t{e.left} + e.width + 1, std::int64_t{e.top} + e.height + 1, width,
                   height);
  constexpr double Spacing = 0.1;
  const double longest = std::max({c.a, c.b, Spacing});
  // Near the ends of a long thin ellipse the curve turns faster than it moves.
  const double longestStep = std::sqrt(Spacing / longest);
  const double w = width, h = height;
  for (double t = 0; t < 2 * std::numbers::pi;) {
    const double px = c.cx + c.a * std::cos(t);
    const double py = c.cy - c.b * std::sin(t);
    const double outside = std::max({-2 - px, px - (w + 1), -2 - py, py - (h + 1), 0.0});
    if (outside > 0) {
      t += std::max(outside / longest, Spacing / longest);
      continue;
    }
    const std::int64_t nx = Nearest(px), ny = Nearest(py);
    for (std::int64_t y = ny - 1; y <= ny + 1; ++y)
      for (std::int64_t x = nx - 1; x <= nx + 1; ++x) {
        const double dx = static_cast<double>(x) - px, dy = static_cast<double>(y) - py;
        if (dx * dx + dy * dy <= 1) marks.Mark(x, y, out.outline);
      }
    const double speed = std::hypot(c.a * std::sin(t), c.b * std::cos(t));
    t += std::min(speed > 0 ? Spacing / speed : longestStep, longestStep);
  }
}

}  // namespace

FigurePixels EllipsePixels(const EllipseFigure& e, int width, int height) {
  FigurePixels out;
  // A box of one pixel holds no ellipse at all for the desktop.
  if (e.width <= 0 || e.height <= 0 || (e.width == 1 && e.height == 1)) return out;
  if (width <= 0 || height <= 0) return out;
  if (e.filled) AddFill(e, width, height, out);
  if (e.wide)
    AddWideOutline(e, width, height, out);
  else
    AddThinOutline(e, width, height, out);
  return out;
}

}  // namespace vorn
