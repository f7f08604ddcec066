#include "render/primitives.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace vorn {

namespace {

// Pixel positions are kept well inside int so that differences of two of them
// never overflow, whatever a damaged file puts into a coordinate.
constexpr double PixelLimit = 1 << 29;

void AppendSvgLine(DrawState& d, std::string line) {
  d.svgText.push_back(std::move(line));
}

// Screen form of a line between two pixels, end pixel excluded.
void PaintLine(DrawState& d, int x1, int y1, int x2, int y2) {
  if (Surface* s = d.DrawSurface) {
    s->MoveTo(x1, y1);
    s->LineTo(x2, y2);
  }
}

// Rounds a double to the nearest float, as a store into a single-precision
// variable does.
float Single(double v) {
  return static_cast<float>(v);
}

// Round half to even on an already exact value, clamped to the pixel range.
int RoundPixel(double v) {
  if (std::isnan(v)) return 0;
  if (v > PixelLimit) return static_cast<int>(PixelLimit);
  if (v < -PixelLimit) return -static_cast<int>(PixelLimit);
  // Adding and taking away 1.5 x 2^52 leaves no fraction bits to a double of
  // this size, so the sum is rounded in the current mode (nearest, ties to
  // even) as nearbyint rounds, without a call into the maths library.
  constexpr double Shift = 6755399441055744.0;
  return static_cast<int>((v + Shift) - Shift);
}

// Adds one unit in the last digit of a decimal text (the point is skipped),
// growing it by a leading "1" when every digit was a 9.
void IncrementDecimal(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] == '.') continue;
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

int ToPixel(float c, float zoom) {
  // The product of two floats fits a double exactly, so this rounds once.
  return RoundPixel(static_cast<double>(c) * static_cast<double>(zoom));
}

void SetDrawColor(DrawState& d, Rgb colour) {
  d.DrawColor = colour;
  if (Surface* s = d.DrawSurface) {
    s->SetPenColor(colour);
    s->SetFontColor(colour);
  }
}

void SetPenStyle(DrawState& d, PenStyle style, int width) {
  if (Surface* s = d.DrawSurface) s->SetPenStyle(style, width);
}

void SetPenMode(DrawState& d, PenMode mode) {
  if (Surface* s = d.DrawSurface) s->SetPenMode(mode);
}

void SetFontHeight(DrawState& d, int height) {
  if (Surface* s = d.DrawSurface) s->SetFontHeight(height);
}

int FontHeight(const DrawState& d) {
  return d.DrawSurface ? d.DrawSurface->FontHeight() : 0;
}

void DrawLine(DrawState& d, float x1, float y1, float x2, float y2) {
  const float z = d.ZoomFactor;
  if (d.SvgMode) {
    AppendSvgLine(d, "   <line x1= \"" + FormatNumber(x1 * z) + "\" y1= \"" + FormatNumber(y1 * z) +
                         "\" x2 =\"" + FormatNumber(x2 * z) + "\" y2= \"" + FormatNumber(y2 * z) +
                         "\"  stroke=\"black\"    />");
    return;
  }
  PaintLine(d, ToPixel(x1, z), ToPixel(y1, z), ToPixel(x2, z), ToPixel(y2, z));
}

void DrawRect(DrawState& d, float x1, float y1, float x2, float y2) {
  DrawLine(d, x1, y1, x1, y2);
  DrawLine(d, x2, y1, x2, y2);
  DrawLine(d, x1, y1, x2, y1);
  DrawLine(d, x1, y2, x2, y2);
}

void DrawDashLine(DrawState& d, float x1, float y1, float x2, float y2) {
  SetPenStyle(d, PenStyle::DashDot, 0);
  DrawLine(d, x1, y1, x2, y2);
  SetPenStyle(d, PenStyle::Solid, 0);
}

void DrawCircle(DrawState& d, float x, float y, float r) {
  const float z = d.ZoomFactor;
  DrawEllipse(d, Single((x - r) * z), Single((y - r) * z), Single((x + r) * z),
              Single((y + r) * z));
}

void DrawEllipse(DrawState& d, float x1, float y1, float x2, float y2) {
  if (d.SvgMode) {
    const double dx1 = x1, dy1 = y1, dx2 = x2, dy2 = y2;
    AppendSvgLine(d, "   <ellipse cx= \"" + FormatNumber(Single((dx1 + dx2) / 2)) + "\" cy= \"" +
                         FormatNumber(Single((dy1 + dy2) / 2)) + "\" rx = \"" +
                         FormatNumber(Single(std::fabs(dx2 - dx1) / 2)) + "\" ry= \"" +
                         FormatNumber(Single(std::fabs(dy2 - dy1) / 2)) +
                         "\"  fill=\"none\" stroke=\"black\"  stroke-width=\"1\"  />");
    return;
  }
  if (Surface* s = d.DrawSurface)
    s->Ellipse(RoundPixel(x1), RoundPixel(y1), RoundPixel(x2), RoundPixel(y2));
}

void DrawArc(DrawState& d, float cx, float cy, float a0, float a1, float r) {
  constexpr double DegreesToRadians = std::numbers::pi / 180.0;
  const float t0 = Single(a0 * DegreesToRadians);
  const float t1 = Single(a1 * DegreesToRadians);
  const float step = Single((static_cast<double>(t1) - t0) / 20.0);
  auto pointX = [&](double t) { return Single(cx + static_cast<double>(r) * std::cos(t)); };
  auto pointY = [&](double t) { return Single(cy - static_cast<double>(r) * std::sin(t)); };
  float px = pointX(t0);
  float py = pointY(t0);
  for (int i = 1; i <= 20; ++i) {
    const double t = t0 + i * static_cast<double>(step);
    const float nx = pointX(t);
    const float ny = pointY(t);
    DrawLine(d, px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

void DrawText(DrawState& d, std::int16_t x, std::int16_t y, std::string_view cp1252) {
  if (d.SvgMode) {
    const int h = std::abs(FontHeight(d));
    AppendSvgLine(d, "   <text x= \"" + FormatNumber(x) + "\" y= \"" +
                         FormatNumber(static_cast<float>(y + h)) +
                         "\" style=\"font-size:" + FormatInt(static_cast<std::int16_t>(h)) + "\">" +
                         XmlEscape(cp1252) + "</text>");
    return;
  }
  const float z = d.ZoomFactor;
  if (Surface* s = d.DrawSurface) s->TextOut(ToPixel(x, z), ToPixel(y, z), cp1252);
}

namespace {

// The filled squares of FillDot and FillMarker: they paint in both modes.
void FillSquare(DrawState& d, Rgb colour, float x, float y, float half) {
  SetDrawColor(d, colour);
  Surface* s = d.DrawSurface;
  if (s) {
    s->SetBrush(colour, true);
    const float z = d.ZoomFactor;
    const int left = ToPixel(x - half, z);
    const int right = ToPixel(x + half, z);
    const int top = ToPixel(y - half, z);
    const int bottom = ToPixel(y + half, z);
    const Pixel corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    s->Polygon(corners, 4);
    s->SetBrush(colour, false);
  }
  SetDrawColor(d, Black);
}

}  // namespace

void FillDot(DrawState& d, Rgb colour, float x, float y) {
  FillSquare(d, colour, x, y, 1.0f);
}

void FillMarker(DrawState& d, Rgb colour, float x, float y) {
  FillSquare(d, colour, x, y, 2.0f);
}

void ClearDrawing(DrawState& d) {
  SetDrawColor(d, White);
  Surface* s = d.DrawSurface;
  if (!s) return;
  // The height is taken as a signed 16-bit value, and the last row drawn is
  // the one just below the image, which the clipping drops.
  const int h = static_cast<std::int16_t>(s->Height());
  const int w = s->Width();
  for (int r = 0; r <= h; ++r) {
    s->MoveTo(0, r);
    s->LineTo(w, r);
  }
}

std::string FormatNumber(float v) {
  if (v == 0.0f) return "0";
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v < 0 ? "-inf" : "inf");

  // Every float has at most 149 binary, hence 149 decimal, fractional digits,
  // so 150 digits write its exact value and rounding half away from zero at the
  // second decimal only needs the third one. to_chars ignores the locale.
  char buffer[200];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(v)),
                    std::chars_format::fixed, 150);
  std::string exact(buffer, result.ptr);
  const std::size_t point = exact.find('.');
  std::string text = exact.substr(0, point + 3);  // integer part, point, two decimals
  if (exact[point + 3] >= '5') IncrementDecimal(text);

  if (v < 0) text.insert(text.begin(), '-');
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string FormatInt(std::int16_t v) {
  return std::to_string(v);
}

std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes other than tab and line ends are not allowed in an XML
        // document at all; leaving them out keeps the file readable.
        if (byte >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r') out += ch;
        break;
    }
  }
  return out;
}

}  // namespace vorn
