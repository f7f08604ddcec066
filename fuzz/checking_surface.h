// A Qt-free surface for the fuzzer. It paints nothing but reads everything a
// drawer hands it, so that AddressSanitizer sees a bad point array or text,
// and it stops the run on a pixel position the drawing bitmap could not take:
// the primitives keep every position within 2^29 so that the difference of
// two of them never overflows an int.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "render/surface.h"

namespace vorn::fuzz {

class CheckingSurface : public Surface {
 public:
  void SetPenColor(Rgb) override {}
  void SetPenStyle(PenStyle, int width) override { Require(width >= 0, "pen width"); }
  void SetPenMode(PenMode) override {}
  void SetBrush(Rgb, bool) override {}
  void SetFontColor(Rgb) override {}
  void SetFontHeight(int height) override { fontHeight_ = height; }
  int FontHeight() const override { return fontHeight_; }

  void MoveTo(int x, int y) override { Point(x, y); }
  void LineTo(int x, int y) override { Point(x, y); }
  void Polygon(const Pixel* points, int count) override {
    Require(count >= 0, "polygon count");
    for (int i = 0; i < count; ++i) Point(points[i].x, points[i].y);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    Point(x1, y1);
    Point(x2, y2);
  }
  void TextOut(int x, int y, std::string_view cp1252) override {
    Point(x, y);
    for (const char ch : cp1252) checksum_ += static_cast<unsigned char>(ch);
  }

  int Width() const override { return DrawingWidth; }
  int Height() const override { return DrawingHeight; }

  // Keeps the reads above from being optimised away.
  unsigned Checksum() const { return checksum_; }

 private:
  static constexpr int Limit = 1 << 29;

  static void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "CheckingSurface: bad %s\n", what);
    std::abort();
  }
  void Point(int x, int y) {
    Require(x >= -Limit && x <= Limit && y >= -Limit && y <= Limit, "pixel position");
    checksum_ += static_cast<unsigned>(x) ^ static_cast<unsigned>(y);
  }

  int fontHeight_ = 10;
  unsigned checksum_ = 0;
};

}  // namespace vorn::fuzz
