/*
 * Paints lines, polygons, ellipses and texts into a block of 32-bit pixels with the pen, brush,
 * font and position set beforehand. Each figure takes the pixels through Grid, which also moves
 * the generation on, and converts its colours with Colour. A polygon in copy mode gets its fill
 * first and its outline over it; in invert mode its pixels are collected and then inverted
 * together. Ellipse pixels, fitted font sizes and text layouts are kept in maps between calls, so
 * a redraw can reuse them.
 */
#include "bitmap/bitmap_surface.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "bitmap/polygon_fill.h"
#include "model/cp1252.h"

namespace vorn {

namespace {

// The font of a cell height is found by measuring a text with a capital and a
// descender: the height of a line in the font.
constexpr std::string_view LineSample = "Xg";

// Takes the value as 64 bits, so a sum past the int range arrives whole and ends at lo or hi
// instead of wrapping.
int Clamped(std::int64_t v, int lo, int hi) {
  return static_cast<int>(std::clamp<std::int64_t>(v, lo, hi));
}

}  // namespace

BitmapSurface::BitmapSurface(int width, int height, TextPainter* text)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), text_(text) {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  pixels_ = std::make_unique<std::uint32_t[]>(count);
  std::fill(pixels_.get(), pixels_.get() + count, 0xFFFFFFFFu);
}

void BitmapSurface::Clear() {
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  std::fill(pixels_.get(), pixels_.get() + count, 0xFFFFFFFFu);
  // The pixels were written without Grid, so the generation has to be raised by hand.
  ++generation_;
}

void BitmapSurface::SetPenStyle(PenStyle style, int width) {
  penStyle_ = style;
  penWidth_ = width;
}

void BitmapSurface::SetBrush(Rgb colour, bool solid) {
  brushColour_ = colour;
  brushSolid_ = solid;
}

// Swaps red and blue and sets the top byte: pure red 0x000000FF becomes 0xFFFF0000.
std::uint32_t BitmapSurface::Colour(Rgb colour) const {
  const RgbParts p = PartsOf(colour);
  return 0xFF000000u | std::uint32_t{p.red} << 16 | std::uint32_t{p.green} << 8 | p.blue;
}

void BitmapSurface::LineTo(int x, int y) {
  PaintLine(Grid(), current_, {x, y}, {penStyle_, penWidth_},
            {penMode_ == PenMode::Invert, Colour(penColour_)});
  current_ = {x, y};
}

void BitmapSurface::Polygon(const Pixel* points, int count) {
  if (count < 2) return;
  const PixelGrid grid = Grid();
  const LinePen pen{penStyle_, penWidth_};
  const std::optional<PixelBox> box = AxisAlignedBox(points, count);
  if (penMode_ == PenMode::Copy) {
    // The fill, then the outline over it as it is traced.
    if (brushSolid_) {
      const std::uint32_t brush = Colour(brushColour_);
      if (box) {
        FillBox(grid, box->left, box->top, box->right, box->bottom, brush);
      } else {
        for (const RowRun& run : PolygonFillRuns(points, count, width_, height_))
          FillBox(grid, run.x1, run.y, run.x2, run.y + 1, brush);
      }
    }
    const Ink ink{false, Colour(penColour_)};
    // The remainder closes the figure: with four points the last edge runs from point 3 back to
    // point 0.
    for (int i = 0; i < count; ++i) PaintLine(grid, points[i], points[(i + 1) % count], pen, ink);
    return;
  }
  // Fill and outline can share pixels, and inverting one twice would restore it, so both lists are
  // complete before PaintInverted sees them.
  FigurePixels figure;
  if (brushSolid_) {
    if (box) {
      for (int y = std::max(box->top, 0); y < std::min(box->bottom, height_); ++y)
        for (int x = std::max(box->left, 0); x < std::min(box->right, width_); ++x)
          figure.fill.push_back({x, y});
    } else {
      for (const RowRun& run : PolygonFillRuns(points, count, width_, height_))
        for (int x = run.x1; x < run.x2; ++x) figure.fill.push_back({x, run.y});
    }
  }
  // The closed outline: each edge stops short of the vertex the next one starts from.
  for (int i = 0; i < count; ++i) {
    VisitLinePixels(points[i], points[(i + 1) % count], pen, width_, height_, [&](int x, int y) {
      figure.outline.push_back({x, y});
    });
  }
  PaintInverted(grid, figure);
}

void BitmapSurface::Ellipse(int x1, int y1, int x2, int y2) {
  if (!InsideFigureLimit(x1) || !InsideFigureLimit(y1) || !InsideFigureLimit(x2) ||
      !InsideFigureLimit(y2))
    return;
  // Corners may come in any order: (30, 10) and (10, 40) give left 10, top 10, width 20, height
  // 30. Colours and pen mode are left out of the key because they matter only when the pixels are
  // painted, so one entry serves a shape in every colour and in both modes.
  const EllipseKey key{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1),
                       penWidth_ >= 2,   penStyle_,        brushSolid_};
  if (key.width == 0 || key.height == 0) return;
  auto known = ellipses_.find(key);
  if (known == ellipses_.end()) {
    FigurePixels figure =
        EllipsePixels({key.left, key.top, key.width, key.height, key.wide, key.style, key.filled},
                      width_, height_);
    // Only symbols are worth keeping, not a giant from damaged data.
    if (figure.fill.size() + figure.outline.size() > MaxKeptEllipsePixels) {
      if (penMode_ == PenMode::Invert)
        PaintInverted(Grid(), figure);
      else
        PaintCopy(Grid(), figure, Colour(brushColour_), Colour(penColour_));
      return;
    }
    // Emptied before the insertion, so that known points at an entry that is still there.
    if (ellipses_.size() >= MaxKeptEllipses) ellipses_.clear();
    known = ellipses_.emplace(key, std::move(figure)).first;
  }
  if (penMode_ == PenMode::Invert)
    PaintInverted(Grid(), known->second);
  else
    PaintCopy(Grid(), known->second, Colour(brushColour_), Colour(penColour_));
}

int BitmapSurface::TextPixelSize() {
  // A negative height is the character size, a positive one the whole cell,
  // which the font's line height must fit; zero means the default font.
  const int requested = fontHeight_ == 0
                            ? 11
                            : static_cast<int>(std::min<std::int64_t>(
                                  std::llabs(std::int64_t{fontHeight_}), MaxFontHeight));
  if (fontHeight_ <= 0) return requested;
  if (const auto known = fittedSizes_.find(requested); known != fittedSizes_.end())
    return known->second;
  int size = requested;
  while (size > 1 && text_->Layout(LineSample, size).lineHeight > requested) --size;
  fittedSizes_.emplace(requested, size);
  return size;
}

// The reference points into texts_ and lasts until a later call empties the map, so use it before
// asking for another layout.
const TextLayout& BitmapSurface::LayoutOf(const std::string& utf8, int pixelSize) {
  TextKey key{utf8, pixelSize};
  auto known = texts_.find(key);
  if (known != texts_.end()) return known->second;
  if (texts_.size() >= MaxKeptTexts) texts_.clear();
  TextLayout layout = text_->Layout(utf8, pixelSize);
  return texts_.emplace(std::move(key), std::move(layout)).first->second;
}

void BitmapSurface::TextOut(int x, int y, std::string_view cp1252) {
  if (text_ == nullptr || cp1252.empty()) return;
  const int size = TextPixelSize();
  const TextLayout& layout = LayoutOf(Cp1252ToUtf8(cp1252), size);
  const PixelGrid grid = Grid();
  // Texts are always painted in copy mode. Positions from damaged data may lie
  // near the end of the int range: sums are taken wide and clamped to just
  // beyond the bitmap.
  if (brushSolid_) {
    FillBox(grid, Clamped(x, -1, width_ + 1), Clamped(y, -1, height_ + 1),
            Clamped(std::int64_t{x} + layout.advance, -1, width_ + 1),
            Clamped(std::int64_t{y} + layout.lineHeight, -1, height_ + 1), Colour(brushColour_));
  }
  // A text without ink, or a mask with fewer bytes than its sides call for, ends here with at most
  // its background painted.
  if (layout.maskWidth <= 0 || layout.maskHeight <= 0 ||
      layout.covered.size() <
          static_cast<std::size_t>(layout.maskWidth) * static_cast<std::size_t>(layout.maskHeight))
    return;
  const std::int64_t left = std::int64_t{x} + layout.maskLeft;
  const std::int64_t top = std::int64_t{y} + layout.maskTop;
  // Cuts the mask to the bitmap: with top -3 and a mask 10 high, rows 3 to 9 are drawn if the
  // bitmap reaches that far down. For a mask wholly outside, a first index is not below its last
  // and no pixel is touched.
  const std::int64_t firstRow = std::max<std::int64_t>(0, -top);
  const std::int64_t lastRow = std::min<std::int64_t>(layout.maskHeight, height_ - top);
  const std::int64_t firstColumn = std::max<std::int64_t>(0, -left);
  const std::int64_t lastColumn = std::min<std::int64_t>(layout.maskWidth, width_ - left);
  const std::uint32_t ink = Colour(fontColour_);
  for (std::int64_t r = firstRow; r < lastRow; ++r) {
    const std::uint8_t* covered = layout.covered.data() + r * layout.maskWidth;
    std::uint32_t* row = grid.bits + (top + r) * grid.stride + left;
    for (std::int64_t c = firstColumn; c < lastColumn; ++c)
      if (covered[c] != 0) row[c] = ink;
  }
}

}  // namespace vorn
