#include "json/json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn {
namespace {

TEST(JsonReader, ReadsEveryKindOfValue) {
  std::string error;
  const std::optional<JsonValue> v = ParseJson(
      " {\"a\": [1, -2.5e+3, true, false, null], \"é\\u00e9\\ud83d\\ude00\\n\\\"\\\\\\/\": "
      "\"x\\ty\", \"o\": {}} ",
      error);
  ASSERT_TRUE(v) << error;
  const JsonObject& o = *v->Object();
  ASSERT_EQ(o.size(), 3u);
  const JsonArray& a = *Member(o, "a")->Array();
  EXPECT_EQ(a[1].Number()->text, "-2.5e+3");
  EXPECT_TRUE(*a[2].Bool());
  EXPECT_FALSE(*a[3].Bool());
  EXPECT_EQ(o[1].first, "éé😀\n\"\\/");
  EXPECT_EQ(*o[1].second.String(), "x\ty");
  EXPECT_TRUE(Member(o, "o")->Object()->empty());
}

TEST(JsonReader, RefusesWhatJsonDoesNotAllowNamingThePlace) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "ligne 1, colonne 1 : fin du texte, une valeur attendue"},
      {"{\"a\": 1,}", "ligne 1, colonne 9 : clé entre guillemets attendue"},
      {"{\"a\" 1}", "ligne 1, colonne 6 : \":\" attendu"},
      {"{\"a\": 1 \"b\": 2}", "ligne 1, colonne 9 : \",\" ou \"}\" attendu"},
      {"[1 2]", "ligne 1, colonne 4 : \",\" ou \"]\" attendu"},
      {"[1,\n 2,\n ]", "ligne 3, colonne 2 : valeur attendue"},
      {"{\"a\": 1, \"a\": 2}", "ligne 1, colonne 10 : clé \"a\" en double"},
      {"01", "ligne 1, colonne 2 : texte après la valeur"},
      {"1.", "ligne 1, colonne 3 : nombre mal formé"},
      {"-", "ligne 1, colonne 2 : nombre mal formé"},
      {"1e+", "ligne 1, colonne 4 : nombre mal formé"},
      {"+1", "ligne 1, colonne 1 : valeur attendue"},
      {"NaN", "ligne 1, colonne 1 : valeur attendue"},
      {"\"abc", "ligne 1, colonne 5 : chaîne non terminée"},
      {"\"a\tb\"", "ligne 1, colonne 3 : caractère de commande dans une chaîne"},
      {"\"\\x\"", "ligne 1, colonne 3 : échappement inconnu"},
      {"\"\\u12\"", "ligne 1, colonne 4 : \\u sans quatre chiffres hexadécimaux"},
      {"\"\\ud83d\"", "ligne 1, colonne 8 : moitié de paire \\u isolée"},
      {"\"\\ude00\"", "ligne 1, colonne 8 : moitié de paire \\u isolée"},
      {"\"é\xE9\"", "ligne 1, colonne 3 : UTF-8 incorrect"},
      {"[] []", "ligne 1, colonne 4 : texte après la valeur"},
      {std::string(65, '[') + std::string(65, ']'),
       "ligne 1, colonne 65 : imbrication trop profonde"},
  };
  for (const auto& [text, where] : cases) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, error)) << text;
    EXPECT_EQ(error, "JSON invalide, " + where) << text;
  }
  std::string error;
  EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']'), error)) << error;
}

TEST(JsonWriter, EscapesOnlyWhatMustBe) {
  std::string out;
  AppendJsonString(out, std::string("a\"b\\c\x01\n/é€", 13));
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\u0001\\u000a/é€\"");
  std::string error;
  EXPECT_EQ(*ParseJson(out, error)->String(), std::string("a\"b\\c\x01\n/é€", 13));
}

}  // namespace
}  // namespace vorn
