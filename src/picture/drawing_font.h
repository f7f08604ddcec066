// The font a drawing's texts are written in, for the font height the drawing
// asks for: the bitmap and the painted sheet choose it alike, so that a text
// takes the same room on both.
#pragma once

#include <QFont>
#include <map>

namespace vorn {

class DrawingFonts {
 public:
  explicit DrawingFonts(QFont::StyleStrategy strategy) : strategy_(strategy) {}

  // The application's font for `fontHeight`: a negative height is the
  // character size in pixels, a positive one the whole cell, which the font's
  // line height must fit; zero means the default font.
  QFont Font(int fontHeight);

 private:
  QFont::StyleStrategy strategy_;
  // The pixel size that fits each cell height asked for so far, found with
  // the application's font fittedFor_. Fitting a font to a cell height takes
  // a font look-up per pixel size tried, so each result is kept.
  std::map<int, int> fittedSizes_;
  QFont fittedFor_;
};

}  // namespace vorn
