/*
 * Checks the drawing layer from number formatting up to whole figures. The plain tests call the
 * text and rounding functions with literal values. The figure tests draw through a DrawState,
 * whose surface is either a recording one, which keeps the calls made to it, or an SVG one laid
 * over it. Lines, ellipses and texts then become SVG elements, while filled squares and the
 * clearing lines go through to the surface beneath. Surface and zoom are set in the state before
 * the drawing call, and the pen and colours left behind are checked as well.
 */
#include "render/primitives.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "render/svg_surface.h"
#include "render/svg_text.h"
#include "support/recording_surface.h"

namespace vorn {
namespace {

using test::RecordingSurface;

// svg is built from surface, so surface has to stay declared before it. A test that draws as SVG
// can still read surface to see what passed through.
struct PrimitivesTest : ::testing::Test {
  RecordingSurface surface;
  SvgSurface svg{surface};
  DrawState d;

  void SetUp() override { d.DrawSurface = &surface; }

  // Draws as SVG, over the recording surface.
  void Svg(float zoom = 1.0f) {
    d.DrawSurface = &svg;
    d.ZoomFactor = zoom;
  }
};

TEST(FormatNumber, TableOfCases) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},          {-0.0f, "0"},        {3.0f, "3"},      {5.0f, "5"},
      {0.5f, "0.5"},        {2.5f, "2.5"},       {0.125f, "0.13"}, {-0.125f, "-0.13"},
      {0.375f, "0.38"},     {12.3456f, "12.35"}, {0.001f, "0"},    {-0.004f, "-0"},
      {-1.5f, "-1.5"},      {1000.0f, "1000"},   {100.0f, "100"},  {99.995f, "100"},
      {9.999f, "10"},       {0.1f, "0.1"},       {1.1f, "1.1"},    {110.00001f, "110"},
      {-999.996f, "-1000"}, {0.005f, "0"},       {1e-30f, "0"},    {1e20f, "100000002004087734272"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, IgnoresTheLocale) {
  // A comma locale, where installed, must not change the decimal point.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // setlocale returns null and changes nothing when a locale is missing, so the skip has nothing
  // to restore. The old name was copied into a string because a later call may overwrite what the
  // returned pointer refers to.
  if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    GTEST_SKIP() << "no comma locale installed";
  }
  EXPECT_EQ(FormatNumber(2.5f), "2.5");
  // The locale belongs to the whole process, so it is put back for later tests. The check above is
  // an EXPECT, which carries on after a failure and still reaches this line.
  std::setlocale(LC_NUMERIC, before.c_str());
}

TEST(FormatInt, SignedDecimal) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(800), "800");
  EXPECT_EQ(FormatInt(-13), "-13");
  EXPECT_EQ(FormatInt(-32768), "-32768");
}

// The ampersands of the entities written are not escaped a second time. The last case gives its
// length, 11, because the string holds a zero byte at which a plain literal would end.
TEST(XmlEscape, SpecialCharactersAndControlBytes) {
  EXPECT_EQ(XmlEscape("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
  EXPECT_EQ(XmlEscape("x>\"y\""), "x&gt;&quot;y&quot;");
  EXPECT_EQ(XmlEscape("Vérin A1"), "Vérin A1");
  // The byte E9 followed by a letter is not valid UTF-8, yet it passes unchanged: the encoding is
  // not checked.
  EXPECT_EQ(XmlEscape(std::string("\xE9t\xE9", 3)), std::string("\xE9t\xE9", 3));
  // Bytes XML forbids are left out; tab and line ends stay.
  EXPECT_EQ(XmlEscape(std::string("a\x01\x1F\tb\nc\rd\0e", 11)), "a\tb\nc\rde");
}

TEST(ToPixel, RoundsTheExactProductHalfToEven) {
  EXPECT_EQ(ToPixel(100, 1.1f), 110);
  EXPECT_EQ(ToPixel(12.5f, 1.0f), 12);
  EXPECT_EQ(ToPixel(13.5f, 1.0f), 14);
  EXPECT_EQ(ToPixel(-2.5f, 1.0f), -2);
  // 15 × 1.1f is 16.50000035762786865234375 exactly → 17; the product rounded
  // to single precision would be 16.5 → 16.
  EXPECT_EQ(ToPixel(15, 1.1f), 17);
  // NaN has no defined conversion to int, so it needs a result of its own, 0.
  EXPECT_EQ(ToPixel(std::nanf(""), 1.0f), 0);
  // 1e30 does not fit an int. The lower bound is enough to show that the result stays large and
  // positive and does not wrap.
  EXPECT_GT(ToPixel(1e30f, 1.0f), 100000000);
}

// Halves, values just beside them and large ones, over the zooms in use: the
// rounding is the library's round to nearest, ties to even.
TEST(ToPixel, AgreesWithTheLibraryRoundingEverywhereInRange) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> halves(-2'000'000, 2'000'000);
  std::uniform_real_distribution<float> zooms(0.3f, 4.0f);
  // The remainder by 3 picks the half itself or the float just above or below it; the remainder by
  // 2 picks zoom 1 or a random one. As 2 and 3 share no factor, six rounds cover every pairing.
  for (int i = 0; i < 100000; ++i) {
    // Integers up to 2,000,000 and their halves are exact in a float. The largest product, about
    // 1,000,000 × 4, is well inside int, so the cast below is defined.
    float c = static_cast<float>(halves(rng)) / 2;
    if (i % 3 == 1) c = std::nextafter(c, 1e9f);
    if (i % 3 == 2) c = std::nextafter(c, -1e9f);
    const float zoom = i % 2 == 0 ? 1.0f : zooms(rng);
    // Two 24-bit significands multiply into at most 48 bits, which a double holds. The product is
    // therefore exact, and nearbyint does the only rounding.
    const double exact = static_cast<double>(c) * static_cast<double>(zoom);
    ASSERT_EQ(ToPixel(c, zoom), static_cast<int>(std::nearbyint(exact))) << c << " x " << zoom;
  }
}

// Each line, ellipse and text becomes one SVG element in drawing order, and
// nothing of it is painted on the surface under the SVG.
TEST(SvgPrimitives, OneElementPerFigure) {
  const struct {
    const char* what;
    float zoom;
    std::function<void(DrawState&)> draw;
    // Elements are compared as whole strings, so their uneven spacing counts too. The box ellipse
    // has its x corners reversed: 10 and 4 still give centre 7 and radius 3, not -3.
    std::vector<std::string> lines;
  } cases[] = {
      {"line at zoom 1",
       1.0f,
       [](DrawState& d) { DrawLine(d, 10, 20, 30, 20); },
       {"   <line x1= \"10\" y1= \"20\" x2 =\"30\" y2= \"20\"  stroke=\"black\"    />"}},
      {"line scaled by the single-precision product, not rounded to pixels",
       1.1f,
       [](DrawState& d) { DrawLine(d, 10, 0, 0.5f, 0); },
       {"   <line x1= \"11\" y1= \"0\" x2 =\"0.55\" y2= \"0\"  stroke=\"black\"    />"}},
      {"zero-length line still written",
       1.0f,
       [](DrawState& d) { DrawLine(d, 4, 4, 4, 4); },
       {"   <line x1= \"4\" y1= \"4\" x2 =\"4\" y2= \"4\"  stroke=\"black\"    />"}},
      {"rectangle: left, right, top, bottom",
       1.0f,
       [](DrawState& d) { DrawRect(d, 0, 0, 10, 5); },
       {
           "   <line x1= \"0\" y1= \"0\" x2 =\"0\" y2= \"5\"  stroke=\"black\"    />",
           "   <line x1= \"10\" y1= \"0\" x2 =\"10\" y2= \"5\"  stroke=\"black\"    />",
           "   <line x1= \"0\" y1= \"0\" x2 =\"10\" y2= \"0\"  stroke=\"black\"    />",
           "   <line x1= \"0\" y1= \"5\" x2 =\"10\" y2= \"5\"  stroke=\"black\"    />",
       }},
      {"circle",
       1.0f,
       [](DrawState& d) { DrawCircle(d, 30, 40, 5); },
       {"   <ellipse cx= \"30\" cy= \"40\" rx = \"5\" ry= \"5\"  fill=\"none\" stroke=\"black\"  "
        "stroke-width=\"1\"  />"}},
      {"ellipse from a box in pixels: the zoom does not apply again",
       2.0f,
       [](DrawState& d) { DrawEllipse(d, 10, 20, 4, 27); },
       {"   <ellipse cx= \"7\" cy= \"23.5\" rx = \"3\" ry= \"3.5\"  fill=\"none\" "
        "stroke=\"black\"  stroke-width=\"1\"  />"}},
      {"text: absolute font height, position not zoomed",
       1.5f,
       [](DrawState& d) {
         // The y written is the top plus the height without its sign: 50 + 16 = 66 and 20 + 13 =
         // 33.
         SetFontHeight(d, 16);
         DrawText(d, 100, 50, "&");
         SetFontHeight(d, -13);
         DrawText(d, 10, 20, "a<b");
       },
       {"   <text x= \"100\" y= \"66\" style=\"font-size:16\">&amp;</text>",
        "   <text x= \"10\" y= \"33\" style=\"font-size:13\">a&lt;b</text>"}},
  };
  // Fresh surfaces and a fresh state keep lines and font heights from carrying over between cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingSurface under;
    SvgSurface svg(under);
    DrawState d;
    d.ZoomFactor = c.zoom;
    d.DrawSurface = &svg;
    c.draw(d);
    EXPECT_EQ(svg.Lines(), c.lines);
    EXPECT_TRUE(under.lines.empty());
    EXPECT_TRUE(under.ellipses.empty());
    EXPECT_TRUE(under.texts.empty());
  }
}

TEST_F(PrimitivesTest, ScreenLineIsScaledAndRounded) {
  d.ZoomFactor = 1.1f;
  DrawLine(d, 100, 12.5f, 0, 10);
  ASSERT_EQ(surface.lines.size(), 1u);
  EXPECT_EQ(surface.lines[0].from.x, 110);
  EXPECT_EQ(surface.lines[0].from.y, 14);  // 13.75
  EXPECT_EQ(surface.lines[0].to.x, 0);
  EXPECT_EQ(surface.lines[0].to.y, 11);
}

TEST_F(PrimitivesTest, ScreenTextAndCircle) {
  d.ZoomFactor = 1.1f;
  DrawText(d, 100, 10, "P1");
  DrawCircle(d, 30, 40, 5);
  ASSERT_EQ(surface.texts.size(), 1u);
  EXPECT_EQ(surface.texts[0].x, 110);
  EXPECT_EQ(surface.texts[0].y, 11);
  EXPECT_EQ(surface.texts[0].text, "P1");
  ASSERT_EQ(surface.ellipses.size(), 1u);
  // The box corners are products rounded to single precision first: 25 × 1.1f,
  // 35 × 1.1f and 45 × 1.1f become 27.5, 38.5 and 49.5, which round to even.
  EXPECT_EQ(surface.ellipses[0].x1, 28);
  // The exact product 35 × 1.1f is slightly above 38.5 and would round to 39. Single precision
  // lands on the tie first, and its even neighbour is 38.
  EXPECT_EQ(surface.ellipses[0].y1, 38);
  EXPECT_EQ(surface.ellipses[0].x2, 38);
  EXPECT_EQ(surface.ellipses[0].y2, 50);
}

TEST_F(PrimitivesTest, DashLineRestoresTheSolidPen) {
  DrawDashLine(d, 0, 0, 5, 5);
  ASSERT_EQ(surface.lines.size(), 1u);
  // The recorded line carries the pen it was drawn with, while surface.pen is what the next call
  // will use.
  EXPECT_EQ(surface.lines[0].pen.style, PenStyle::DashDot);
  EXPECT_EQ(surface.pen.style, PenStyle::Solid);
  EXPECT_EQ(surface.pen.width, 0);
}

// The angle 90 is the top, 180 the left and 270 the bottom. The 180 degrees make 20 steps of 9, so
// the tenth segment ends at 90 + 90 = 180, where x is 100 - 50 = 50.
TEST_F(PrimitivesTest, ArcIsTwentySegmentsFromTopToBottom) {
  d.ZoomFactor = 1.0f;
  DrawArc(d, 100, 100, 90, 270, 50);
  ASSERT_EQ(surface.lines.size(), 20u);
  EXPECT_EQ(surface.lines.front().from.x, 100);
  EXPECT_EQ(surface.lines.front().from.y, 50);
  EXPECT_EQ(surface.lines.back().to.x, 100);
  EXPECT_EQ(surface.lines.back().to.y, 150);
  // Each segment starts on the pixel where the one before ended, so rounding opens no gaps in the
  // curve.
  for (std::size_t i = 1; i < 20; ++i) {
    EXPECT_EQ(surface.lines[i].from.x, surface.lines[i - 1].to.x);
    EXPECT_EQ(surface.lines[i].from.y, surface.lines[i - 1].to.y);
    EXPECT_LE(surface.lines[i].to.x, 100);  // the left half
  }
  EXPECT_EQ(surface.lines[9].to.x, 50);  // the leftmost point, halfway
  EXPECT_EQ(surface.lines[9].to.y, 100);

  Svg();
  // The number of segments does not grow with the sweep: a full circle also gets 20, of 18 degrees
  // each.
  DrawArc(d, 0, 0, 0, 360, 10);
  EXPECT_EQ(svg.Lines().size(), 20u);
}

TEST_F(PrimitivesTest, FilledSquaresLeaveClearBrushAndBlack) {
  d.ZoomFactor = 1.0f;
  FillDot(d, Red, 10, 20);
  FillMarker(d, Purple, 50, 60);
  ASSERT_EQ(surface.polygons.size(), 2u);
  const auto& dot = surface.polygons[0];
  ASSERT_EQ(dot.points.size(), 4u);
  // Corners run from lower left to lower right, upper right and upper left, one unit from the
  // centre: 10 - 1 = 9, 20 + 1 = 21.
  const int expectedDot[4][2] = {{9, 21}, {11, 21}, {11, 19}, {9, 19}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dot.points[i].x, expectedDot[i][0]);
    EXPECT_EQ(dot.points[i].y, expectedDot[i][1]);
  }
  EXPECT_EQ(dot.pen.colour, Red);
  EXPECT_EQ(dot.brush.colour, Red);
  EXPECT_TRUE(dot.brush.solid);
  // The marker reaches two units from its centre: 50 - 2 = 48 and 60 + 2 = 62.
  EXPECT_EQ(surface.polygons[1].points[0].x, 48);
  EXPECT_EQ(surface.polygons[1].points[0].y, 62);
  EXPECT_EQ(surface.polygons[1].brush.colour, Purple);

  // With this state left behind, an outline drawn next is neither filled nor coloured by the
  // square before it.
  EXPECT_FALSE(surface.brush.solid);
  EXPECT_EQ(surface.pen.colour, Black);
  EXPECT_EQ(surface.fontColour, Black);
  EXPECT_EQ(d.DrawColor, Black);
}

TEST_F(PrimitivesTest, FilledSquaresPaintUnderTheSvg) {
  Svg();
  FillDot(d, Red, 10, 20);
  EXPECT_EQ(surface.polygons.size(), 1u);
  EXPECT_TRUE(svg.Lines().empty());
}

TEST_F(PrimitivesTest, ClearDrawingPaintsEveryRowWhiteAlsoUnderTheSvg) {
  RecordingSurface small(5, 3);
  SvgSurface svgOverSmall(small);
  d.DrawSurface = &svgOverSmall;
  // The zoom of 3 shows that clearing works in surface pixels; scaled rows would lie at 0, 3, 6
  // and 9.
  d.ZoomFactor = 3.0f;
  ClearDrawing(d);
  // Rows 0 .. 3 inclusive, each from x = 0 to the width.
  ASSERT_EQ(small.lines.size(), 4u);
  for (int r = 0; r <= 3; ++r) {
    EXPECT_EQ(small.lines[r].from.x, 0);
    EXPECT_EQ(small.lines[r].from.y, r);
    EXPECT_EQ(small.lines[r].to.x, 5);
    EXPECT_EQ(small.lines[r].to.y, r);
    EXPECT_EQ(small.lines[r].pen.colour, White);
  }
  // White stays the drawing colour, so a caller has to choose another before drawing anything
  // visible on the cleared area.
  EXPECT_EQ(d.DrawColor, White);
  EXPECT_TRUE(svgOverSmall.Lines().empty());
}

TEST_F(PrimitivesTest, DrawColorSetsPenAndFontTogether) {
  // One call has to reach the pen, the font and the state together, or lines and text of one
  // figure would differ in colour.
  SetDrawColor(d, Magenta);
  EXPECT_EQ(surface.pen.colour, Magenta);
  EXPECT_EQ(surface.fontColour, Magenta);
  EXPECT_EQ(d.DrawColor, Magenta);
}

}  // namespace
}  // namespace vorn
