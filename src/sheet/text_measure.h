// How the platform's font measures a line of text: what the sheet's SVG
// pages need to place and shorten the sheet's texts and to measure the
// drawing's, in the font the page shows them in.
#pragma once

#include <string_view>

namespace vorn {

struct TextMetrics {
  double advance = 0;  // the width the text takes, pixels
  double ascent = 0;   // of the font, above the baseline
  double descent = 0;  // below it
};

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // `utf8` at `pixels` pixels (the em size), bold or not.
  virtual TextMetrics Measure(std::string_view utf8, int pixels, bool bold) = 0;
};

}  // namespace vorn
