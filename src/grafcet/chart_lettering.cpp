#include "grafcet/chart_lettering.h"

#include <array>

#include "model/cp1252.h"

namespace vorn {

namespace {

constexpr char32_t RisingArrow = U'\u2191';
constexpr char32_t FallingArrow = U'\u2193';

// DejaVu Sans's advance widths, in 1/2048 of the character size, for the
// printable ASCII letters (from 0x20) and for 0xA0 to 0xFF; the rest of
// Windows-1252 takes the width of a digit.
constexpr int UnitsPerEm = 2048;
constexpr int DigitUnits = 1303;
constexpr std::array<short, 95> AsciiUnits = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr std::array<short, 96> LatinUnits = {
    651,  821,  1303, 1303, 1303, 1303, 690,  1024, 1024, 2048, 965,  1253, 1716, 739,  2048, 1024,
    1024, 1716, 821,  821,  1024, 1303, 1303, 651,  1024, 821,  965,  1253, 1985, 1985, 1985, 1087,
    1401, 1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294, 604,  604,  604,  604,
    1587, 1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1239, 1290,
    1255, 1255, 1255, 1255, 1255, 1255, 2011, 1126, 1260, 1260, 1260, 1260, 569,  569,  569,  569,
    1253, 1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212};

int UnitsOf(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return AsciiUnits[byte - 0x20];
  if (byte >= 0xA0) return LatinUnits[byte - 0xA0];
  return DigitUnits;
}

void Append(std::vector<TextPiece>& pieces, TextPiece::Kind kind, std::string_view letters = {}) {
  if (kind == TextPiece::Kind::Letters && !pieces.empty() &&
      pieces.back().kind == TextPiece::Kind::Letters) {
    pieces.back().cp1252 += letters;
    return;
  }
  pieces.push_back({kind, std::string(letters)});
}

}  // namespace

std::vector<TextPiece> PiecesOf(std::string_view utf8) {
  std::vector<TextPiece> pieces;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextUtf8CodePoint(utf8, i);
    if (cp == RisingArrow || cp == U'^') {
      Append(pieces, TextPiece::Kind::Rising);
    } else if (cp == FallingArrow) {
      Append(pieces, TextPiece::Kind::Falling);
    } else {
      Append(pieces, TextPiece::Kind::Letters, Utf8ToCp1252(utf8.substr(start, i - start)));
    }
  }
  return pieces;
}

int LettersWidth(std::string_view cp1252, int pixels) {
  // Each letter is placed on a whole pixel, so each advance is rounded on
  // its own; the sum is rounded up.
  long units = 0;
  for (const char c : cp1252) units += UnitsOf(static_cast<unsigned char>(c));
  return static_cast<int>((units * pixels + UnitsPerEm - 1) / UnitsPerEm);
}

int EdgeArrowWidth(int pixels) {
  return (pixels * 2 + 2) / 3;
}

int PiecesWidth(const std::vector<TextPiece>& pieces, int pixels) {
  int width = 0;
  for (const TextPiece& p : pieces)
    width += p.kind == TextPiece::Kind::Letters ? LettersWidth(p.cp1252, pixels)
                                                : EdgeArrowWidth(pixels);
  return width;
}

int LineHeight(int pixels) {
  // DejaVu Sans: an ascent of 1901 and a descent of 483 in 2048.
  return (pixels * (1901 + 483) + UnitsPerEm - 1) / UnitsPerEm;
}

}  // namespace vorn
