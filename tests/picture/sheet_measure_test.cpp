// The web page's sheet is laid out as the desktop's: the room the sheet's
// layer gives a page of each paper is the PDF file's, and the SVG pages
// measure a circuit as the desktop's painter does, given the same font, so
// that the circuit gets the same zoom and place on both.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QPdfWriter>
#include <memory>
#include <string>

#include "model/circuit_file.h"
#include "picture/lesson_sheet.h"
#include "picture/painter_surface.h"
#include "render/draw_state.h"
#include "render/redraw.h"
#include "sheet/lesson_sheet_layout.h"
#include "sheet/svg_drawing.h"
#include "support/example_circuits.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

// The desktop's font, as the drawing's texts are written in it.
class ApplicationFont final : public TextMeasure {
 public:
  TextMetrics Measure(std::string_view utf8, int pixels, bool bold) override {
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    const QFontMetrics m(font);
    return {static_cast<double>(m.horizontalAdvance(
                QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())))),
            static_cast<double>(m.ascent()), static_cast<double>(m.descent())};
  }
};

TEST(SheetMeasure, EachPapersRoomIsThePdfFiles) {
  test::EnsureGuiApplication();
  const std::pair<Paper, QPageSize::PageSizeId> papers[] = {
      {Paper::A4, QPageSize::A4}, {Paper::A3, QPageSize::A3}, {Paper::Letter, QPageSize::Letter}};
  for (const auto& [paper, id] : papers) {
    SCOPED_TRACE(static_cast<int>(id));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(SheetPdfDpi);
    writer.setPageLayout(LessonPageLayout(id));
    const double unit = writer.logicalDpiX() / SheetDpi;
    EXPECT_EQ(PaperRoom(paper).width, writer.width() / unit);
    EXPECT_EQ(PaperRoom(paper).height, writer.height() / unit);
    const QRectF mm = writer.pageLayout().paintRect(QPageLayout::Millimeter);
    EXPECT_NEAR(PaperRoomMm(paper).width, mm.width(), 0.5);
    EXPECT_NEAR(PaperRoomMm(paper).height, mm.height(), 0.5);
  }
}

TEST(SheetMeasure, TheSvgPagesMeasureACircuitAsThePainterDoes) {
  test::EnsureGuiApplication();
  ApplicationFont font;
  for (const test::ExampleCircuit& example : test::ExampleCircuits()) {
    auto c = std::make_unique<Circuit>();
    ASSERT_FALSE(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/" + example.fileName, *c));
    for (const float zoom : {0.6f, 1.0f, 1.2689f})
      for (const bool greys : {false, true}) {
        SCOPED_TRACE(std::string(example.fileName) + " at zoom " + std::to_string(zoom));
        const auto measured = [&](Surface& s) {
          DrawState d;
          d.DrawSurface = &s;
          d.ZoomFactor = zoom;
          DrawCircuit(*c, d, greys);
        };
        PainterSurface painter(nullptr, DrawingWidth, DrawingHeight, greys);
        measured(painter);
        SvgDrawingSurface svg(font, DrawingWidth, DrawingHeight, greys, nullptr);
        measured(svg);
        const QRectF want = painter.DrawnBounds();
        const SheetRect got = svg.DrawnBounds();
        EXPECT_EQ(got.x, want.x());
        EXPECT_EQ(got.y, want.y());
        EXPECT_EQ(got.width, want.width());
        EXPECT_EQ(got.height, want.height());
      }
  }
}

}  // namespace
}  // namespace vorn
