// Texts on the plain-memory bitmap: the platform lays out the letters; the
// bitmap fits the font to the height asked for, paints the box in the brush
// and the letters in the font colour where the layout puts them, clipped.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "bitmap/bitmap_surface.h"

namespace vorn {
namespace {

constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t BoxPixel = 0xFF00FF00;     // brush 0x00FF00
constexpr std::uint32_t LetterPixel = 0xFF0000FF;  // font colour 0xFF0000

// Letters of four pixels' advance each, a line three pixels taller than the
// size, and the same three-by-two mark for any text, one pixel left of the
// box and one down.
class FakeLetters : public TextPainter {
 public:
  TextLayout Layout(std::string_view utf8, int pixelSize) override {
    asked.push_back({std::string(utf8), pixelSize});
    TextLayout t;
    t.advance = 4 * static_cast<int>(utf8.size());
    t.lineHeight = pixelSize + 3;
    t.ascent = pixelSize;
    t.maskLeft = -1;
    t.maskTop = 1;
    t.maskWidth = 3;
    t.maskHeight = 2;
    t.covered = {1, 0, 1, 0, 1, 0};
    return t;
  }
  std::vector<std::pair<std::string, int>> asked;
};

struct TextTest : ::testing::Test {
  FakeLetters letters;
  BitmapSurface surface{40, 30, &letters};

  std::uint32_t At(int x, int y) const { return surface.Pixels()[y * 40 + x]; }
  void Write(int x, int y, std::string_view text) {
    surface.SetBrush(0x00FF00, true);
    surface.SetFontColor(0xFF0000);
    surface.TextOut(x, y, text);
  }
};

TEST_F(TextTest, BoxAndLettersLandAtTheTopLeftCorner) {
  surface.SetFontHeight(-5);
  surface.SetPenMode(PenMode::Invert);  // texts paint in copy mode all the same
  Write(10, 12, "ab");
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool letter = (y == 13 && (x == 9 || x == 11)) || (y == 14 && x == 10);
      const bool box = x >= 10 && x < 18 && y >= 12 && y < 20;
      EXPECT_EQ(At(x, y), letter ? LetterPixel : box ? BoxPixel : White) << x << "," << y;
    }
  ASSERT_EQ(letters.asked.size(), 1u);
  EXPECT_EQ(letters.asked[0], std::pair(std::string("ab"), 5));

  // Without a solid brush, the letters alone.
  BitmapSurface bare(40, 30, &letters);
  bare.SetBrush(0x00FF00, false);
  bare.TextOut(10, 12, "ab");
  int painted = 0;
  for (int i = 0; i < 40 * 30; ++i) painted += bare.Pixels()[i] != White;
  EXPECT_EQ(painted, 3);
}

TEST_F(TextTest, FontHeightsBecomePixelSizes) {
  struct Case {
    int height;
    int pixelSize;
  };
  // A positive height is the whole line, which fits the largest size whose
  // line height (size + 3 here) is no taller; a negative one is the size.
  const Case cases[] = {{-14, 14}, {12, 9}, {4, 1}, {1, 1}, {0, 11}, {-5000, 2000}, {5000, 1997}};
  for (const Case& c : cases) {
    const std::string number = std::to_string(c.height);
    letters.asked.clear();
    surface.SetFontHeight(c.height);
    Write(0, 0, "\xE9t\xE9 " + number);
    ASSERT_FALSE(letters.asked.empty()) << c.height;
    // The text reaches the platform as UTF-8.
    EXPECT_EQ(letters.asked.back(), std::pair("\xC3\xA9t\xC3\xA9 " + number, c.pixelSize))
        << c.height;
  }
  // Fitting and laying out are done once per height and text.
  letters.asked.clear();
  surface.SetFontHeight(12);
  Write(5, 5, "\xE9t\xE9 12");
  EXPECT_TRUE(letters.asked.empty());
}

TEST_F(TextTest, TextsAreClippedAtEveryEdge) {
  surface.SetFontHeight(-5);
  Write(-1, 25, "abc");  // the box runs off the left and the bottom, a letter off the left
  EXPECT_EQ(At(0, 25), BoxPixel);
  EXPECT_EQ(At(0, 26), LetterPixel);
  EXPECT_EQ(At(0, 27), BoxPixel);
  EXPECT_EQ(At(10, 29), BoxPixel);
  EXPECT_EQ(At(11, 29), White);
  Write(38, -7, "a");  // above the top edge and off the right
  EXPECT_EQ(At(38, 0), BoxPixel);
  EXPECT_EQ(At(39, 0), BoxPixel);
  EXPECT_EQ(At(37, 0), White);
  // Positions from damaged files, near the ends of the int range, paint nothing.
  const std::vector<std::uint32_t> before(surface.Pixels(), surface.Pixels() + 40 * 30);
  Write(INT_MAX - 2, INT_MIN + 1, "abc");
  Write(INT_MIN, INT_MAX, "abc");
  Write(INT_MIN, -2, "abc");
  EXPECT_EQ(std::vector<std::uint32_t>(surface.Pixels(), surface.Pixels() + 40 * 30), before);
}

TEST(PlainBitmapTexts, WithoutAPainterTextsAreLeftOut) {
  BitmapSurface surface(40, 30);
  surface.TextOut(5, 5, "abc");
  EXPECT_EQ(surface.Generation(), 0u);
  for (int i = 0; i < 40 * 30; ++i) ASSERT_EQ(surface.Pixels()[i], White);
  surface.MoveTo(0, 0);
  surface.LineTo(10, 0);
  EXPECT_GT(surface.Generation(), 0u);
}

}  // namespace
}  // namespace vorn
