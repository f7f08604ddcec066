// Points and rectangles of a lesson sheet, in the sheet's pixels (a 96-dpi
// screen's, the drawing's own). A rectangle keeps its corner and its size and
// computes its edges and its centre from them, in this order, as the
// desktop's painter keeps its rectangles: the sheet's figures are then the
// same numbers on every platform, to the last bit.
#pragma once

namespace vorn {

struct SheetPoint {
  double x = 0;
  double y = 0;
  bool operator==(const SheetPoint&) const = default;
};

struct SheetRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  // The rectangle from one corner to the other.
  static constexpr SheetRect Between(SheetPoint topLeft, SheetPoint bottomRight) {
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }

  constexpr double Right() const { return x + width; }
  constexpr double Bottom() const { return y + height; }
  constexpr SheetPoint TopLeft() const { return {x, y}; }
  constexpr SheetPoint TopRight() const { return {x + width, y}; }
  constexpr SheetPoint BottomLeft() const { return {x, y + height}; }
  constexpr SheetPoint BottomRight() const { return {x + width, y + height}; }
  constexpr SheetPoint Centre() const { return {x + width / 2, y + height / 2}; }
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

  // Each edge moved by its own amount: left, top, right, bottom.
  constexpr SheetRect Adjusted(double left, double top, double right, double bottom) const {
    return {x + left, y + top, width + right - left, height + bottom - top};
  }
  constexpr SheetRect Translated(double dx, double dy) const {
    return {x + dx, y + dy, width, height};
  }

  bool operator==(const SheetRect&) const = default;
};

}  // namespace vorn
