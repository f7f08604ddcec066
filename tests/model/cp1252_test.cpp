#include "model/cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

// Characters Windows-1252 holds, both ways.
TEST(Cp1252, ConvertsEveryKindOfCharacterBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc 123 ~", "abc 123 ~"},
      {"Déplacer", "D\xE9placer"},
      {"\xC3\xBF", "\xFF"},          // ÿ, the last Latin-1 letter
      {"\xC2\xA0", "\xA0"},          // no-break space
      {"\xE2\x82\xAC", "\x80"},      // €
      {"\xC5\x92uvre", "\x8Cuvre"},  // Œ
      {"\xE2\x80\xA6", "\x85"},      // …
      {"\xC5\xB8", "\x9F"},          // Ÿ
      {"\xE2\x80\x9C"
       "a\xE2\x80\x9D",
       "\x93"
       "a\x94"},  // “a”
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [utf8, cp1252] : cases) {
    EXPECT_EQ(Utf8ToCp1252(utf8), cp1252) << utf8;
    EXPECT_EQ(Cp1252ToUtf8(cp1252), utf8) << utf8;
  }
}

TEST(Cp1252, UnrepresentableCharactersAndBrokenUtf8BecomeQuestionMarks) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xE2\x86\x92"
       "b",
       "a?b"},                      // → has no byte
      {"\xE4\xB8\xAD", "?"},        // a CJK character
      {"\xF0\x9F\x98\x80!", "?!"},  // a four-byte character
      {"\xC2\x80", "?"},            // U+0080: byte 0x80 means €
      {"\x80", "?"},                // lone continuation byte
      {"\xC3", "?"},                // cut at the end
      {"\xE2\x82"
       "A",
       "?A"},                        // cut before an ASCII letter: one "?"
      {"\xC0\xAF", "??"},            // overlong "/"
      {"\xE0\x80\xAF", "???"},       // overlong, three bytes
      {"\xED\xA0\x80", "???"},       // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
      {"\xFF\xFE", "??"},            // bytes never found in UTF-8
  };
  for (const auto& [utf8, cp1252] : cases) EXPECT_EQ(Utf8ToCp1252(utf8), cp1252) << utf8;
}

// The five undefined bytes stand for the C1 controls of the same number, so
// every byte string comes back unchanged through UTF-8.
TEST(Cp1252, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

}  // namespace
}  // namespace vorn
