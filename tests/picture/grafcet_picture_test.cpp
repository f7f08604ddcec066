// The chart's picture: the widths the layout gives its texts are those of the
// drawing's font, so that a text keeps inside its box; the PNG file is the
// chart's size, black on white, with the token of an active step in its
// square and red only where a text does not parse.
#include "picture/grafcet_picture.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <string>

#include "grafcet/chart_lettering.h"
#include "model/cp1252.h"
#include "support/chart_fixtures.h"
#include "support/gui_app.h"

namespace vorn {
namespace {

TEST(GrafcetPicture, TheLayoutsWidthsAreTheDrawingFonts) {
  test::EnsureGuiApplication();
  for (const int pixels : {chartsize::TextPixels, chartsize::MessagePixels}) {
    QFont font;
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    EXPECT_EQ(LineHeight(pixels), metrics.height()) << pixels;
    for (const char* utf8 :
         {"m.a0.b0", "t/X3/5 + /a1", "KM1 si dcy.auto", "M1 := 1", "(12)", "WWWWWWWW", "iiiiiiii",
          "parenthèse fermante attendue après « (a1 »", "Élève, ÀÇÉÈÊËÎÏÔÙÛÜ ½ €"}) {
      SCOPED_TRACE(utf8);
      const int measured = metrics.horizontalAdvance(QString::fromUtf8(utf8));
      EXPECT_NEAR(LettersWidth(Utf8ToCp1252(utf8), pixels), measured, 2 + measured / 50);
    }
  }
}

QImage Decoded(const std::optional<std::vector<std::uint8_t>>& png) {
  QImage image;
  if (png) image.loadFromData(png->data(), static_cast<int>(png->size()), "PNG");
  return image.convertToFormat(QImage::Format_RGB32);
}

bool AnyPixel(const QImage& image, const ChartBox& box, QRgb colour) {
  for (int y = box.y; y < box.Bottom(); ++y)
    for (int x = box.x; x < box.Right(); ++x)
      if (image.pixel(x, y) == colour) return true;
  return false;
}

TEST(GrafcetPicture, ThePngIsTheChartBlackOnWhiteRedWhereTextsDoNotParse) {
  test::EnsureGuiApplication();
  const Grafcet g = test::LinearCycle();
  GrafcetRunState run;
  run.active[3] = 1;
  GrafcetProblems problems;
  problems.receptivity[4] = "réceptivité incomplète";
  const GrafcetLayout layout = LayOutGrafcet(g, problems);
  const QImage image = Decoded(GrafcetPngBytes({&g, &problems, &run}));
  ASSERT_EQ(image.width(), layout.width);
  ASSERT_EQ(image.height(), layout.height);
  const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255), red = qRgb(255, 0, 0);
  EXPECT_EQ(image.pixel(0, 0), white);
  const ChartBox& square = layout.steps[3].square;
  EXPECT_EQ(image.pixel(square.x, square.y + 10), black) << "its edge";
  const int middle = square.x + square.width / 2;
  const int token = square.Bottom() - 2 - chartsize::InitialInset - chartsize::TokenRadius;
  EXPECT_EQ(image.pixel(middle, token), black) << "the token of the active step";
  const ChartBox& other = layout.steps[2].square;
  EXPECT_EQ(image.pixel(other.x + other.width / 2, other.y + (token - square.y)), white);
  EXPECT_EQ(image.pixel(layout.transitions[1].centre.x + 5, layout.transitions[1].centre.y), black)
      << "a bar";
  // Red in the receptivity that does not parse and its message, nowhere else.
  const TransitionPlace& bad = layout.transitions[4];
  EXPECT_TRUE(AnyPixel(image, bad.receptivity, red));
  EXPECT_TRUE(AnyPixel(image, bad.problem, red));
  int redPixels = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == red) {
        ++redPixels;
        EXPECT_TRUE(bad.hit.Contains({x, y})) << x << "," << y;
      }
  EXPECT_GT(redPixels, 0);
}

TEST(GrafcetPicture, AnEmptyChartIsOneWhitePixel) {
  test::EnsureGuiApplication();
  const Grafcet g;
  const QImage image = Decoded(GrafcetPngBytes({&g, nullptr, nullptr}));
  ASSERT_EQ(image.size(), QSize(1, 1));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace vorn
