// How the chart's texts are written: in Windows-1252, the bytes a surface
// draws, except the arrows of the rising and falling edges ("↑m", "↓m", and
// "^m" typed for "↑m"), which that character set lacks and which are drawn as
// small figures in the line of text. No surface measures a text, so the chart
// is laid out with the widths of the drawing's font (DejaVu Sans, the desktop's
// and the web page's) summed letter by letter, near enough for a gap of a few
// pixels to absorb the difference.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct TextPiece {
  enum class Kind : unsigned char { Letters, Rising, Falling };
  Kind kind = Kind::Letters;
  std::string cp1252;  // the letters of a Letters piece
  bool operator==(const TextPiece&) const = default;
};

// The text (UTF-8) cut at its edge arrows; the other characters that
// Windows-1252 lacks become "?".
std::vector<TextPiece> PiecesOf(std::string_view utf8);

// The width of the letters at a font of `pixels` (the character size), and
// of a whole line of pieces, an arrow taking EdgeArrowWidth.
int LettersWidth(std::string_view cp1252, int pixels);
int PiecesWidth(const std::vector<TextPiece>& pieces, int pixels);
int EdgeArrowWidth(int pixels);

// The height of a line of text at `pixels`: the font's ascent and descent.
int LineHeight(int pixels);

}  // namespace vorn
