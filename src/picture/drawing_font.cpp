/*
 * Turns a signed font height into a pixel size, stepping a positive one down until the line fits
 * and reusing that result while the application's font stays the same.
 */
#include "picture/drawing_font.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>

#include "render/surface.h"

namespace vorn {

QFont DrawingFonts::Font(int fontHeight) {
  // Zero is not positive, so it takes the character-size path, as -11 would.
  int requested = fontHeight == 0 ? 11 : std::abs(fontHeight);
  // Capping before the look-up bounds the search and gives all larger cells one entry.
  requested = std::min(requested, MaxFontHeight);
  const bool fitCell = fontHeight > 0;

  QFont font;  // the application's font
  font.setStyleStrategy(strategy_);
  if (!fitCell) {
    font.setPixelSize(requested);
    return font;
  }
  const QFont application = QGuiApplication::font();
  if (fittedFor_ != application) {
    fittedSizes_.clear();
    fittedFor_ = application;
  }
  if (const auto known = fittedSizes_.find(requested); known != fittedSizes_.end()) {
    font.setPixelSize(known->second);
    return font;
  }
  font.setPixelSize(requested);
  // Stops at size 1 even if the line is still too tall.
  while (font.pixelSize() > 1 && QFontMetrics(font).height() > requested) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  fittedSizes_.emplace(requested, font.pixelSize());
  return font;
}

}  // namespace vorn
