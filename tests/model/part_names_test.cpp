#include "model/part_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/circuit_fixtures.h"

namespace vorn {
namespace {

std::unique_ptr<Circuit> FullSample() {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  return c;
}

// Names as a teacher types them, in UTF-8, stored as the drawing's bytes.
TEST(PartNames, NamesTypedInFrenchAreKeptAsWindows1252) {
  const std::pair<std::string, std::string> cases[] = {
      {"1A", "1A"},
      {"a0", "a0"},
      {"Marche", "Marche"},
      {"14M1", "14M1"},
      {"Vérin A", "V\xE9rin A"},
      {"€ Œuvre “ï”", "\x80 \x8Cuvre \x93\xEF\x94"},
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},       // 16 characters
      {"éééééééééééééééé", std::string(16, '\xE9')},  // 16 characters in 32 bytes
  };
  auto c = FullSample();
  for (const auto& [typed, stored] : cases) {
    SCOPED_TRACE(typed);
    EXPECT_EQ(CheckPartName(typed), std::nullopt);
    ASSERT_EQ(SetPartName(*c, table::Cylinder, 2, typed), std::nullopt);
    EXPECT_EQ(PartNameOf(*c, table::Cylinder, 2), stored);
    EXPECT_EQ(PartNameUtf8(*c, table::Cylinder, 2), typed);
  }
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 1), "");
}

// A refused name changes nothing and says why.
TEST(PartNames, RefusedNamesSayWhyAndChangeNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"ABCDEFGHIJKLMNOPQ", "Nom trop long : 17 caractères (16 au plus)"},
      {"ééééééééééééééééé", "Nom trop long : 17 caractères (16 au plus)"},
      {"A → B", "Nom refusé : le caractère \"→\" ne peut pas être dessiné"},
      {"🙂", "Nom refusé : le caractère \"🙂\" ne peut pas être dessiné"},
      {"a\tb", "Nom refusé : caractère de commande U+0009 interdit"},
      {"a\nb", "Nom refusé : caractère de commande U+000A interdit"},
      {std::string("a\0b", 3), "Nom refusé : caractère de commande U+0000 interdit"},
      {"\x7F", "Nom refusé : caractère de commande U+007F interdit"},
      {"\xC2\x81", "Nom refusé : caractère de commande U+0081 interdit"},
      {"\xC2\x80", "Nom refusé : le caractère \"\xC2\x80\" ne peut pas être dessiné"},
      {"V\xE9rin", "Nom refusé : texte illisible (UTF-8 incorrect)"},  // Windows-1252 typed as is
  };
  auto c = FullSample();
  ASSERT_EQ(SetPartName(*c, table::Valve, 1, "1V1"), std::nullopt);
  const auto before = std::make_unique<Circuit>(*c);
  for (const auto& [typed, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(CheckPartName(typed), message);
    EXPECT_EQ(SetPartName(*c, table::Valve, 1, typed), message);
    EXPECT_TRUE(test::SameCircuit(*c, *before));
  }
}

// Every component takes a name; lines, texts and records that do not exist do not.
TEST(PartNames, OnlyComponentsInUseTakeAName) {
  auto c = FullSample();
  for (int t = 0; t < TableCount; ++t) {
    const bool component =
        t != table::PowerLine && t != table::ControlLine && t != table::TextLabel;
    EXPECT_EQ(TakesName(t), component) << t;
    if (!component)
      EXPECT_EQ(SetPartName(*c, t, 1, "X"),
                "Nom refusé : les lignes et les textes n'ont pas de nom");
    else
      EXPECT_EQ(SetPartName(*c, t, 1, "X"), std::nullopt) << t;
  }
  EXPECT_FALSE(TakesName(-1));
  EXPECT_FALSE(TakesName(TableCount));
  const auto before = std::make_unique<Circuit>(*c);
  EXPECT_EQ(SetPartName(*c, table::Cylinder, 3, "C"), "Nom refusé : vérin 3 introuvable");
  EXPECT_EQ(SetPartName(*c, table::Memory, 0, "M"), "Nom refusé : mémoire 0 introuvable");
  EXPECT_TRUE(test::SameCircuit(*c, *before));
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 3), "");
  EXPECT_EQ(PartNameOf(*c, table::PowerLine, 1), "");
}

// A record appended where an erased one stood starts without its name.
TEST(PartNames, AnAppendedRecordStartsWithoutAName) {
  auto c = FullSample();
  ASSERT_EQ(SetPartName(*c, table::Cylinder, 2, "1A"), std::nullopt);
  EXPECT_TRUE(HasNames(*c));
  c->cylinder.count = 1;  // as the palette drops its samples
  EXPECT_FALSE(HasNames(*c));
  c->cylinder.Append();
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 2), "");
}

}  // namespace
}  // namespace vorn
