#include "web/sheet_printing.h"

#include <ctime>

#include "sheet/lesson_sheet_layout.h"
#include "sheet/svg_sheet.h"
#include "web/page_bridge.h"

namespace vorn {

namespace {

// The family the page's style sheet gives its font.
constexpr const char* PageFont = "Vorn Sans";

class PageTextMeasure final : public TextMeasure {
 public:
  TextMetrics Measure(std::string_view utf8, int pixels, bool bold) override {
    const page::TextSize size = page::MeasureText(utf8, pixels, bold);
    return {size.advance, size.ascent, size.descent};
  }
};

// Whether a pixel of the drawing is neither black, white nor grey.
bool ShowsColour(const BitmapSurface& drawing) {
  const std::uint32_t* pixels = drawing.Pixels();
  const std::size_t count =
      static_cast<std::size_t>(drawing.Width()) * static_cast<std::size_t>(drawing.Height());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    const std::uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
    if (red != green || green != blue) return true;
  }
  return false;
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

void PrintLessonSheet(const Workspace& ws, const BitmapSurface& drawing, const StepRecord* record,
                      DiagramPlace place) {
  LessonSheetContent sheet;
  sheet.circuit = &ws.circuit;
  sheet.blackAndWhite = !ShowsColour(drawing);
  sheet.title = std::string(SheetFileName(ws.app.CurrentFile));
  sheet.date = Today();
  sheet.record = record;
  sheet.diagramPlace = place;
  PageTextMeasure fonts;
  SvgSheetSurface surface(fonts, PaperRoom(Paper::A4), PaperRoomMm(Paper::A4), PageFont);
  DrawLessonSheet(sheet, PaperRoom(Paper::A4), surface);
  page::PrintSheet(surface.Pages());
}

}  // namespace vorn
