// The lesson sheet as the web page's SVG pages: one "<svg>" a page, sized to
// the paper's room and laid out in the sheet's pixels; the sheet's texts and
// the drawing's as text elements, escaped, placed on their boxes and
// shortened in their middle when too long; each drawing clipped and placed
// as the layout says, under clipping paths of their own; the figures with
// their pens, fills and greys, and the bounds of what was drawn.
#include "sheet/svg_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "sheet/lesson_sheet_layout.h"
#include "sheet/svg_drawing.h"
#include "support/headless_run.h"

namespace vorn {
namespace {

// Every character 7 pixels wide at 13 pixels, in proportion at other sizes,
// a tenth wider in bold; the ascent 90 % of the size, the descent 25 %.
class EvenFont final : public TextMeasure {
 public:
  TextMetrics Measure(std::string_view utf8, int pixels, bool bold) override {
    std::size_t letters = 0;
    for (const char c : utf8) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    ++asked;
    return {static_cast<double>(letters) * 7.0 * pixels / 13 * (bold ? 1.1 : 1), 0.9 * pixels,
            0.25 * pixels};
  }
  int asked = 0;
};

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The text elements of a page, their contents.
std::vector<std::string> Texts(const std::string& svg) {
  static const std::regex text("<text [^>]*>([^<]*)</text>");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
       ++it)
    out.push_back((*it)[1]);
  return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(SvgSheet, APageOfSvgForEachPageOfTheSheetWithItsTextsAsText) {
  auto c = std::make_unique<Circuit>();
  ASSERT_FALSE(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn", *c));
  std::vector<std::string> actions = {"element:1"};
  actions.insert(actions.end(), 28, "step");
  const StepRecord record = test::RecordHeadless(*c, actions);

  for (const DiagramPlace place : {DiagramPlace::BesideCircuit, DiagramPlace::OwnPage}) {
    const bool apart = place == DiagramPlace::OwnPage;
    SCOPED_TRACE(apart ? "own page" : "beside");
    LessonSheetContent sheet;
    sheet.circuit = c.get();
    sheet.title = "l'\xC3\xA9t\xC3\xA9 <1> & 2.vrn";
    sheet.date = CalendarDate{2027, 1, 4};
    sheet.record = &record;
    sheet.diagramPlace = place;
    EvenFont font;
    SvgSheetSurface surface(font, PaperRoom(Paper::A4), PaperRoomMm(Paper::A4), "Vorn Sans");
    DrawLessonSheet(sheet, PaperRoom(Paper::A4), surface);
    const std::vector<std::string> pages = surface.Pages();
    ASSERT_EQ(pages.size(), apart ? 2u : 1u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      SCOPED_TRACE(p);
      const std::string& svg = pages[p];
      EXPECT_EQ(
          svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"277mm\" height=\"190mm\" "
                    "viewBox=\"0 0 1047.92 718.64\" font-family=\"Vorn Sans\"",
                    0),
          0u)
          << svg.substr(0, 200);
      EXPECT_EQ(Count(svg, "<svg"), 1);
      EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
      EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>"));
      const std::vector<std::string> texts = Texts(svg);
      // The title block on each page, its title escaped.
      for (const char* t : {"l&apos;\xC3\xA9t\xC3\xA9 &lt;1&gt; &amp; 2.vrn", "Date : 04/01/2027",
                            "Nom :", "Classe :"})
        EXPECT_TRUE(Has(texts, t)) << t;
      EXPECT_EQ(Has(texts, "S\xC3\xA9quenceur 4 pas"), p == 0) << "the circuit's texts";
      const bool diagram = apart ? p == 1 : true;
      EXPECT_EQ(Has(texts, "Diagramme des phases"), diagram);
      EXPECT_EQ(Has(texts, "Distributeur 1"), diagram);
      EXPECT_EQ(Has(texts, "S\xC3\xA9quenceur 1"), diagram);
    }
    // Each drawing its clipping path, numbered across the pages.
    const std::string all = pages[0] + (apart ? pages[1] : "");
    EXPECT_EQ(Count(all, "<clipPath id=\"vorn-sheet-clip-1\">"), 1);
    EXPECT_EQ(Count(all, "<clipPath id=\"vorn-sheet-clip-2\">"), 1);
    EXPECT_EQ(Count(all, "clip-path=\"url(#vorn-sheet-clip-"), 2);
    EXPECT_EQ(Count(all, "<clipPath"), 2);
  }
}

// The drawing placed as the layout says: clipped to its room, its point
// `from` at `to`, scaled; the title block's texts on their boxes.
TEST(SvgSheet, DrawingsAndTextsWhereTheLayoutPutsThem) {
  EvenFont font;
  SvgSheetSurface surface(font, {1000, 700}, {277, 190}, "Vorn Sans");
  Surface& drawing =
      surface.BeginDrawing({{10, 20, 300, 200}, {160, 120}, 0.5, {40, 30}}, 797, 551, false);
  EXPECT_EQ(drawing.Width(), 797);
  drawing.MoveTo(0, 0);
  drawing.LineTo(10, 0);
  surface.EndDrawing();
  surface.Write({{100, 50, 200, 20}, "Nom :", {13, false}, SheetTextAlign::Top, true});
  surface.Write({{100, 50, 200, 20}, "Date", {15, true}, SheetTextAlign::Middle, true});
  surface.StrokeRect({0.75, 0.75, 998.5, 698.5}, 1.5);
  const std::string svg = surface.Pages().at(0);
  EXPECT_NE(svg.find("<clipPath id=\"vorn-sheet-clip-1\"><rect x=\"10\" y=\"20\" width=\"300\" "
                     "height=\"200\"/></clipPath>\n<g clip-path=\"url(#vorn-sheet-clip-1)\"><g "
                     "transform=\"translate(160 120) scale(0.5) translate(-40 -30)\">\n<line "
                     "x1=\"0.5\" y1=\"0.5\" x2=\"10.5\" y2=\"0.5\""),
            std::string::npos)
      << svg;
  // On the box's top: the baseline an ascent below it; in its middle: the
  // line's height centred.
  EXPECT_NE(svg.find("<text x=\"100\" y=\"61.7\" font-size=\"13\" fill=\"#000000\">Nom :</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"100\" y=\"64.875\" font-size=\"15\" font-weight=\"bold\" "
                     "fill=\"#000000\">Date</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0.75\" y=\"0.75\" width=\"998.5\" height=\"698.5\" fill=\"none\" "
                     "stroke=\"#000000\" stroke-width=\"1.5\""),
            std::string::npos)
      << svg;
}

// A title too long for its box keeps its two ends around an ellipsis, as
// long as the box allows; one that fits stays whole; the rest are not
// shortened.
TEST(SvgSheet, ATextTooLongLosesItsMiddle) {
  struct Case {
    std::string text;
    double width;
    bool elide;
    std::string shown;
  };
  const Case cases[] = {
      {"abcdefghij", 70, true, "abcdefghij"},              // 10 letters, 70 pixels: fits
      {"abcdefghij", 69.9, true, "abcd\xE2\x80\xA6ghij"},  // 8 of them and the ellipsis
      {"abcdefghijklmnopqrstuvwxyz", 35, true, "ab\xE2\x80\xA6yz"},
      // Letters, not bytes.
      {"\xC3\xA9t\xC3\xA9-\xC3\xA0-la-plage.vrn", 42, true, "\xC3\xA9t\xC3\xA9\xE2\x80\xA6rn"},
      {"abcdefghij", 6, true, ""},
      {"abcdefghij", 35, false, "abcdefghij"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text + " in " + std::to_string(k.width));
    EvenFont font;
    SvgSheetSurface surface(font, {1000, 700}, {277, 190}, "Vorn Sans");
    surface.Write({{0, 0, k.width, 20}, k.text, {13, false}, SheetTextAlign::Top, k.elide});
    const std::vector<std::string> texts = Texts(surface.Pages().at(0));
    if (k.shown.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], k.shown);
    }
  }
}

// The figures as the desktop's painter draws them on paper, and the bounds
// it measures: a stroke through the pixels' middles, as wide as its pen,
// dashed when thin; a polygon filled and outlined; an ellipse in its box;
// a text over its brush's box; the colours as greys in black and white.
TEST(SvgSheet, TheDrawingsFiguresAndTheirBounds) {
  EvenFont font;
  std::string out;
  SvgDrawingSurface colour(font, 797, 551, false, &out);
  EXPECT_TRUE(colour.DrawnBounds().IsEmpty());
  colour.SetPenColor(0x0000FF);  // red, 0x00BBGGRR
  colour.SetPenStyle(PenStyle::Dot, 1);
  colour.MoveTo(10, 20);
  colour.LineTo(30, 20);
  EXPECT_EQ(out,
            "<line x1=\"10.5\" y1=\"20.5\" x2=\"30.5\" y2=\"20.5\" stroke=\"#ff0000\" "
            "stroke-width=\"1\" stroke-linecap=\"butt\" stroke-dasharray=\"3 3\"/>\n");
  EXPECT_EQ(colour.DrawnBounds(), (SheetRect{10, 20, 21, 1}));
  out.clear();
  colour.SetPenStyle(PenStyle::Solid, 2);
  colour.SetBrush(0x00FF00, true);
  const Pixel triangle[] = {{100, 100}, {120, 100}, {110, 90}};
  colour.Polygon(triangle, 3);
  EXPECT_EQ(out,
            "<polygon points=\"100.5,100.5 120.5,100.5 110.5,90.5\" fill=\"#00ff00\" "
            "fill-rule=\"evenodd\" stroke=\"#ff0000\" stroke-width=\"2\" "
            "stroke-linejoin=\"bevel\"/>\n");
  EXPECT_EQ(colour.DrawnBounds(), (SheetRect{10, 20, 111, 81}));
  out.clear();
  colour.SetBrush(0, false);
  colour.Ellipse(200, 300, 210, 320);
  EXPECT_EQ(out,
            "<ellipse cx=\"205\" cy=\"310\" rx=\"4.5\" ry=\"9.5\" fill=\"none\" stroke=\"#ff0000\" "
            "stroke-width=\"2\"/>\n");
  out.clear();
  colour.SetBrush(0xFFFFFF, true);
  colour.SetFontHeight(-13);
  colour.SetFontColor(0xFF0000);  // blue
  colour.TextOut(400, 500, "A<B");
  EXPECT_EQ(out,
            "<rect x=\"400\" y=\"500\" width=\"21\" height=\"15\" fill=\"#ffffff\"/>\n<text "
            "x=\"400\" y=\"512\" font-size=\"13\" fill=\"#0000ff\">A&lt;B</text>\n");
  EXPECT_EQ(colour.DrawnBounds(), (SheetRect{10, 20, 411, 500 + 15 - 20}));

  // In greys, by the lightness of each colour; a cell height asked for is
  // fitted with the font's line height.
  out.clear();
  SvgDrawingSurface grey(font, 797, 551, true, &out);
  grey.SetBrush(0, false);
  grey.SetFontColor(0x0000FF);
  // A cell of 16: at 16 pixels the line is 14 + 4, at 13 it is 12 + 3.
  grey.SetFontHeight(16);
  grey.TextOut(0, 0, "x");
  EXPECT_EQ(out, "<text x=\"0\" y=\"12\" font-size=\"13\" fill=\"#575757\">x</text>\n");
  out.clear();
  grey.SetFontHeight(-15);
  grey.TextOut(0, 0, "x");
  EXPECT_EQ(out, "<text x=\"0\" y=\"14\" font-size=\"15\" fill=\"#575757\">x</text>\n");

  // Without an output, it only measures.
  SvgDrawingSurface measure(font, 797, 551, false, nullptr);
  measure.Ellipse(200, 300, 210, 320);
  EXPECT_EQ(measure.DrawnBounds(), (SheetRect{200, 300, 10, 20}));
}

}  // namespace
}  // namespace vorn
