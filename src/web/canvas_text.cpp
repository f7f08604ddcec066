/*
 * Has the page lay out a text and copies its measurements and mask into the painter's own layout
 * type, with ascent plus descent as the line height.
 */
#include "web/canvas_text.h"

#include "web/page_bridge.h"

namespace vorn {

TextLayout CanvasText::Layout(std::string_view utf8, int pixelSize) {
  page::TextPixels t = page::LayoutText(utf8, pixelSize);
  TextLayout layout;
  layout.advance = t.advance;
  layout.ascent = t.ascent;
  layout.lineHeight = t.ascent + t.descent;
  layout.maskLeft = t.left;
  layout.maskTop = t.top;
  layout.maskWidth = t.width;
  layout.maskHeight = t.height;
  layout.covered.assign(t.covered.begin(), t.covered.end());
  return layout;
}

}  // namespace vorn
