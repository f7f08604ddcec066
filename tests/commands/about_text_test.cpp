#include "commands/about_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// Encodes code points the way the program's table is made.
void AppendEntry(std::vector<float>& table, const std::u32string& text) {
  table.push_back(static_cast<float>(text.size()));
  for (char32_t c : text) table.push_back(about::Scale * static_cast<float>(c) + about::Offset);
}

TEST(AboutText, DecodesTheEntryAsked) {
  std::vector<float> table;
  AppendEntry(table, U"Vorn");
  AppendEntry(table, U"Schémas animés, licence « GPL » – 2€");
  AppendEntry(table, U"");
  AppendEntry(table, U"fin");
  EXPECT_EQ(DecodeAboutEntry(table, 1), "Vorn");
  EXPECT_EQ(DecodeAboutEntry(table, 2), "Schémas animés, licence « GPL » – 2€");
  EXPECT_EQ(DecodeAboutEntry(table, 3), "");
  EXPECT_EQ(DecodeAboutEntry(table, 4), "fin");
  EXPECT_EQ(DecodeAboutEntry(table, 5), "");
}

TEST(AboutText, RoundsCodesThatAreNotExact) {
  // A code a little off its exact value still decodes to its character.
  const std::vector<float> table = {0, 2, about::Scale * 'o' + about::Offset + 0.9f,
                                    about::Scale * 'k' + about::Offset - 1.2f};
  EXPECT_EQ(DecodeAboutEntry(table, 2), "ok");
}

TEST(AboutText, ATableThatEndsEarlyGivesWhatItHolds) {
  std::vector<float> table;
  AppendEntry(table, U"abc");
  table.push_back(10);
  table.push_back(about::Scale * 'x' + about::Offset);
  EXPECT_EQ(DecodeAboutEntry(table, 2), "x");
  // A damaged count or code does not read outside the table.
  EXPECT_EQ(DecodeAboutEntry(std::vector<float>{-5, 1e30f}, 2), "");
  EXPECT_EQ(DecodeAboutEntry(std::vector<float>{1, -1000}, 1), "?");
}

TEST(AboutText, TheProgramsTextNamesItAndItsLicence) {
  const std::string text = AboutText();
  EXPECT_EQ(text.rfind("Vorn", 0), 0u) << text;
  EXPECT_NE(text.find("GPL-2.0 ou ultérieure"), std::string::npos) << text;
}

}  // namespace
}  // namespace vorn
