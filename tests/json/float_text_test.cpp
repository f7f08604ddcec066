#include "json/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "support/comma_locale.h"

namespace vorn {
namespace {

std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

TEST(FloatText, WritesTheShortestDecimalInJsonSyntax) {
  const std::pair<float, std::string> cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {120.0f, "120"},
      {-17.8f, "-17.8"},
      {0.1f, "0.1"},
      {164.8f, "164.8"},
      {0.001f, "0.001"},
      {1e-7f, "1e-7"},
      {16777216.0f, "16777216"},
      {1e20f, "100000000000000000000"},
      {1e21f, "1e21"},
      {std::numeric_limits<float>::max(), "3.4028235e38"},
      {std::numeric_limits<float>::min(), "1.1754944e-38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
  };
  for (const auto& [f, text] : cases) {
    EXPECT_EQ(FloatText(f), text);
    EXPECT_EQ(Bits(*ParseFloatText(text)), Bits(f)) << text;
  }
}

// Exact reading: halfway cases go to the even neighbour, a digit beyond
// halfway (even the thirtieth) decides it, and the bounds are those of a float.
TEST(FloatText, ReadsTheNearestFloatTiesToEven) {
  const std::pair<std::string, float> cases[] = {
      {"16777217", 16777216.0f},  // halfway between 2^24 and 2^24 + 2
      {"16777219", 16777220.0f},
      {"16777217.000000000000000000001", 16777218.0f},
      {"1.000000059604644775390625", 1.0f},  // 1 + 2^-24, halfway
      {"1.0000000596046447753906250000001", std::nextafter(1.0f, 2.0f)},
      {"0.1e1", 1.0f},
      {"100E-2", 1.0f},
      {"-0.0", -0.0f},
      {"1e-46", 0.0f},
      {"-1e-46", -0.0f},
      {"7.006492321624085e-46", 0.0f},  // half the smallest float: to even, zero
      {"7.0064923216240862e-46", std::numeric_limits<float>::denorm_min()},
      {"3.4028235677973366e38", std::numeric_limits<float>::max()},  // just below halfway to 2^128
      {"0.00000000000000000000000000000000000001", 1e-38f},
      {"1e-100000000000", 0.0f},
  };
  for (const auto& [text, f] : cases) {
    const std::optional<float> read = ParseFloatText(text);
    ASSERT_TRUE(read) << text;
    EXPECT_EQ(Bits(*read), Bits(f)) << text;
  }
  for (const char* bad : {"3.4028235677973367e38", "1e39", "1e100000000000", "-4e38", "", "-", "01",
                          "1.", ".5", "1e", "+1", "1,5", "0x10", "NaN", "1 "})
    EXPECT_FALSE(ParseFloatText(bad)) << bad;
}

// Against the standard library's conversions: every float of a large random
// sample is written in as few digits and read back to its bits, and random
// decimals are read to the float the standard library reads.
TEST(FloatText, AgreesWithTheStandardConversions) {
  std::mt19937 rng(7);
  for (int n = 0; n < 20000; ++n) {
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(f)) continue;
    const std::string text = FloatText(f);
    const std::optional<float> back = ParseFloatText(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(Bits(*back), Bits(f)) << text;
    char shortest[64];
    const auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
    const std::string theirs(shortest, end);
    const auto digits = [](const std::string& s) {
      std::string d;
      for (char c : s.substr(0, s.find_first_of("eE")))
        if (c >= '0' && c <= '9') d += c;
      d.erase(0, d.find_first_not_of('0'));
      d.erase(d.find_last_not_of('0') + 1);
      return d.size();
    };
    ASSERT_LE(digits(text), digits(theirs)) << text << " " << theirs;
  }
  std::uniform_int_distribution<int> digit(0, 9), length(1, 30), exponent(-60, 45);
  for (int n = 0; n < 20000; ++n) {
    std::string text = std::to_string(digit(rng) + 1);
    for (int k = length(rng); k > 0; --k) text += static_cast<char>('0' + digit(rng));
    text += "e" + std::to_string(exponent(rng));
    float theirs = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), theirs);
    const std::optional<float> mine = ParseFloatText(text);
    if (r.ec == std::errc::result_out_of_range && std::abs(theirs) != 0) continue;
    if (!mine) {
      EXPECT_TRUE(std::isinf(theirs) || r.ec == std::errc::result_out_of_range) << text;
      continue;
    }
    ASSERT_EQ(Bits(*mine), Bits(theirs)) << text;
  }
  // The points halfway between two floats, written out exactly (a double holds
  // them), and a hair above and below them.
  for (int n = 0; n < 5000; ++n) {
    const float f = std::abs(std::bit_cast<float>(static_cast<std::uint32_t>(rng())));
    const float next = std::nextafter(f, std::numeric_limits<float>::infinity());
    if (!std::isfinite(next)) continue;
    const double half = (static_cast<double>(f) + static_cast<double>(next)) / 2;
    char exact[200];
    const auto end =
        std::to_chars(exact, exact + sizeof exact, half, std::chars_format::scientific, 120).ptr;
    std::string text(exact, end);
    const std::size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const std::string power = text.substr(e);
    const float even = (Bits(f) & 1) ? next : f;
    ASSERT_EQ(Bits(*ParseFloatText(mantissa + power)), Bits(even)) << text;
    ASSERT_EQ(Bits(*ParseFloatText(mantissa + "1" + power)), Bits(next)) << text;
    std::string below = mantissa;
    std::size_t k = below.find_last_not_of('0');
    below[k] = static_cast<char>(below[k] - 1);
    for (std::size_t j = k + 1; j < below.size(); ++j) below[j] = '9';
    ASSERT_EQ(Bits(*ParseFloatText(below + power)), Bits(f)) << text;
  }
}

// The locale's decimal comma changes nothing.
TEST(FloatText, IgnoresTheLocale) {
  test::CommaLocale comma;
  ASSERT_TRUE(comma.active());
  EXPECT_EQ(FloatText(17.8f), "17.8");
  EXPECT_EQ(FloatText(-1.5e-40f), "-1.5e-40");
  EXPECT_EQ(Bits(*ParseFloatText("17.8")), Bits(17.8f));
}

}  // namespace
}  // namespace vorn
