#include "sheet/svg_sheet.h"

#include "render/svg_text.h"
#include "sheet/svg_markup.h"

namespace vorn {

namespace {

constexpr std::string_view Ellipsis = "\xE2\x80\xA6";

// The code points of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= utf8.size(); ++i) {
    if (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    out.push_back(utf8.substr(start, i - start));
    start = i;
  }
  return out;
}

std::string Rect(const SheetRect& r) {
  return "x=\"" + SvgNumber(r.x) + "\" y=\"" + SvgNumber(r.y) + "\" width=\"" + SvgNumber(r.width) +
         "\" height=\"" + SvgNumber(r.height) + "\"";
}

}  // namespace

TextMetrics SvgSheetSurface::KeptMeasures::Measure(std::string_view utf8, int pixels, bool bold) {
  auto key = std::make_tuple(std::string(utf8), pixels, bold);
  if (const auto known = kept_.find(key); known != kept_.end()) return known->second;
  const TextMetrics m = fonts_.Measure(utf8, pixels, bold);
  kept_.emplace(std::move(key), m);
  return m;
}

SvgSheetSurface::SvgSheetSurface(TextMeasure& fonts, SheetArea room, SheetArea paperMm,
                                 std::string fontFamily)
    : fonts_(fonts), room_(room), paperMm_(paperMm), fontFamily_(std::move(fontFamily)) {
  NewPage();
}

std::vector<std::string> SvgSheetSurface::Pages() const {
  std::vector<std::string> pages;
  for (const std::string& body : pages_) pages.push_back(body + "</svg>\n");
  return pages;
}

void SvgSheetSurface::NewPage() {
  pages_.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                   SvgNumber(paperMm_.width) + "mm\" height=\"" + SvgNumber(paperMm_.height) +
                   "mm\" viewBox=\"0 0 " + SvgNumber(room_.width) + " " + SvgNumber(room_.height) +
                   "\" font-family=\"" + XmlEscape(fontFamily_) +
                   "\" style=\"white-space:pre\">\n");
}

void SvgSheetSurface::StrokeRect(const SheetRect& rect, double width) {
  pages_.back() += "<rect " + Rect(rect) + " fill=\"none\" stroke=\"#000000\" stroke-width=\"" +
                   SvgNumber(width) + "\" stroke-linejoin=\"bevel\"/>\n";
}

void SvgSheetSurface::StrokeLine(SheetPoint from, SheetPoint to, double width) {
  pages_.back() += "<line x1=\"" + SvgNumber(from.x) + "\" y1=\"" + SvgNumber(from.y) + "\" x2=\"" +
                   SvgNumber(to.x) + "\" y2=\"" + SvgNumber(to.y) +
                   "\" stroke=\"#000000\" stroke-width=\"" + SvgNumber(width) +
                   "\" stroke-linecap=\"square\"/>\n";
}

std::string SvgSheetSurface::Elided(const std::string& utf8, SheetFont font, double width) {
  const auto fits = [&](const std::string& text) {
    return fonts_.Measure(text, font.pixels, font.bold).advance <= width;
  };
  if (fits(utf8)) return utf8;
  const std::vector<std::string_view> letters = Characters(utf8);
  // The most letters kept, the first half of them before the ellipsis and
  // the rest after it, that still fit; found by halving, as a text shortened
  // is never wider.
  const auto shortened = [&](std::size_t kept) {
    std::string text;
    const std::size_t before = (kept + 1) / 2;
    for (std::size_t i = 0; i < before; ++i) text += letters[i];
    text += Ellipsis;
    for (std::size_t i = letters.size() - (kept - before); i < letters.size(); ++i)
      text += letters[i];
    return text;
  };
  std::size_t low = 0, high = letters.size() - 1;
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (fits(shortened(middle)))
      low = middle;
    else
      high = middle - 1;
  }
  return low > 0 || fits(shortened(0)) ? shortened(low) : std::string();
}

void SvgSheetSurface::Write(const SheetText& text) {
  const std::string shown = text.elide ? Elided(text.utf8, text.font, text.box.width) : text.utf8;
  if (shown.empty()) return;
  const TextMetrics m = fonts_.Measure(shown, text.font.pixels, text.font.bold);
  // On the box's top, or its line's height centred in the box.
  const double top = text.align == SheetTextAlign::Top
                         ? text.box.y
                         : text.box.y + (text.box.height - (m.ascent + m.descent)) / 2;
  pages_.back() += "<text x=\"" + SvgNumber(text.box.x) + "\" y=\"" + SvgNumber(top + m.ascent) +
                   "\" font-size=\"" + std::to_string(text.font.pixels) + "\"" +
                   (text.font.bold ? " font-weight=\"bold\"" : "") + " fill=\"#000000\">" +
                   XmlEscape(shown) + "</text>\n";
}

Surface& SvgSheetSurface::BeginDrawing(const DrawingPlacement& placement, int width, int height,
                                       bool greys) {
  const std::string id = "vorn-sheet-clip-" + std::to_string(++clips_);
  std::string& page = pages_.back();
  page += "<clipPath id=\"" + id + "\"><rect " + Rect(placement.clip) + "/></clipPath>\n";
  page += "<g clip-path=\"url(#" + id + ")\"><g transform=\"translate(" +
          SvgNumber(placement.to.x, 4) + " " + SvgNumber(placement.to.y, 4) + ") scale(" +
          SvgNumber(placement.scale, 8) + ") translate(" + SvgNumber(-placement.from.x, 4) + " " +
          SvgNumber(-placement.from.y, 4) + ")\">\n";
  return drawing_.emplace(fonts_, width, height, greys, &page);
}

void SvgSheetSurface::EndDrawing() {
  drawing_.reset();
  pages_.back() += "</g></g>\n";
}

SheetRect SvgSheetSurface::DrawnBounds(int width, int height, bool greys,
                                       const std::function<void(Surface&)>& draw) {
  SvgDrawingSurface measure(fonts_, width, height, greys, nullptr);
  draw(measure);
  return measure.DrawnBounds();
}

}  // namespace vorn
