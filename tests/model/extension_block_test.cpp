// The circuit file's extension block: its layout pinned byte for byte, the
// sections a version does not know kept and written back, every damage refused
// with its message and without a change, and the sample file of each version.
#include "model/extension_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/crc32.h"
#include "model/part_names.h"
#include "support/circuit_fixtures.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::ReadBytes;
using test::SameCircuit;
using test::TempDir;
using test::WriteBytes;

using Bytes = std::vector<std::uint8_t>;

std::unique_ptr<Circuit> FullSample() {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  return c;
}

void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}
Bytes Text(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

// A section written by hand from the layout, so that the reader is checked
// against the layout rather than against the writer.
struct Raw {
  std::string tag;
  int flags = 0;
  int format = 2;
  Bytes data;
  long length = -1;  // the length field, when it lies
  bool badCheck = false;
};

Bytes Section(const Raw& r) {
  Bytes s = Text(r.tag);
  Put16(s, r.flags);
  Put16(s, r.format);
  Put32(s, static_cast<std::uint32_t>(r.length >= 0 ? r.length : static_cast<long>(r.data.size())));
  s.insert(s.end(), r.data.begin(), r.data.end());
  Put32(s, Crc32(s) ^ (r.badCheck ? 1u : 0u));
  return s;
}

Bytes Block(int format, const std::vector<Raw>& sections, int count = -1, bool badCheck = false) {
  Bytes b(ExtensionMarker.begin(), ExtensionMarker.end());
  Bytes head;
  Put16(head, format);
  Put16(head, count >= 0 ? count : static_cast<int>(sections.size()));
  b.insert(b.end(), head.begin(), head.end());
  Put32(b, Crc32(head) ^ (badCheck ? 1u : 0u));
  for (const Raw& r : sections) {
    const Bytes s = Section(r);
    b.insert(b.end(), s.begin(), s.end());
  }
  return b;
}

// A name entry of the section NAME: table, record, length, characters.
Bytes Name(int table, int index, const std::string& chars, int length = -1) {
  Bytes e{static_cast<std::uint8_t>(table)};
  Put16(e, index);
  e.push_back(static_cast<std::uint8_t>(length >= 0 ? length : static_cast<int>(chars.size())));
  e.insert(e.end(), chars.begin(), chars.end());
  return e;
}

Bytes Join(std::vector<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

Bytes FullSampleWith(const Bytes& after) {
  Bytes file = SerializeCircuit(*FullSample());
  file.insert(file.end(), after.begin(), after.end());
  return file;
}

// The worked example's power supply named "Vérin A", as the layout spells it;
// the two checks are zlib's CRC-32 of the bytes they cover.
TEST(ExtensionBlock, NamedCircuitWritesTheBlockByteForByte) {
  auto c = std::make_unique<Circuit>();
  test::BuildWorkedExample(*c);
  ASSERT_EQ(SetPartName(*c, table::PowerSource, 1, "Vérin A"), std::nullopt);
  const Bytes block = {
      0x89, 'V',  'R',  'N',  0x0D, 0x0A, 0x1A, 0x0A,  // marker
      2,    0,    1,    0,                             // format 2, one section
      0xD6, 0x26, 0x56, 0x92,                          // CRC-32 of the four bytes before
      'N',  'A',  'M',  'E',  0,    0,    2,    0,
      11,   0,    0,    0,  // may be skipped, format 2, 11 bytes
      5,    1,    0,    7,    'V',  0xE9, 'r',  'i',
      'n',  ' ',  'A',         // power supply 1: 7 characters
      0xB7, 0x2E, 0xC1, 0xF9,  // CRC-32 from the tag on
  };
  Bytes expected = test::WorkedExampleBytes();
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(SerializeCircuit(*c), expected);
  EXPECT_EQ(FileFormat(*c, {}), 2);

  auto loaded = std::make_unique<Circuit>();
  ResetCircuit(*loaded);
  ASSERT_EQ(ParseCircuit(expected, *loaded), std::nullopt);
  EXPECT_EQ(PartNameUtf8(*loaded, table::PowerSource, 1), "Vérin A");
  EXPECT_EQ(SerializeCircuit(*loaded), expected);

  // Without its name the circuit is the tables alone again.
  ASSERT_EQ(SetPartName(*loaded, table::PowerSource, 1, ""), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*loaded), test::WorkedExampleBytes());
  EXPECT_EQ(FileFormat(*loaded, {}), 1);
}

// A later version's sections, one before the names and one after, come back
// unchanged and in their places, whatever happens to the names; the format
// announced is the newest a section needs.
TEST(ExtensionBlock, SectionsOfALaterVersionAreKeptAndWrittenBackUnchanged) {
  const Raw before{"ABCD", 0, 2, Text("une note")};
  const Raw after{"ZZZZ", 0, 7, Bytes{0, 1, 2, 0xFF}};
  const Raw names{"NAME", 0, 2, Join({Name(0, 2, "1A"), Name(6, 1, "Marche")})};
  const Bytes file = FullSampleWith(Block(7, {before, names, after}));

  TempDir dir;
  WriteBytes(dir.File("plan.vrn"), file);
  auto c = FullSample();
  KeptSections kept;
  ASSERT_EQ(LoadCircuitFile(dir.File("plan.vrn"), *c, &kept), std::nullopt);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], (ExtensionSection{{'A', 'B', 'C', 'D'}, false, 2, Text("une note")}));
  EXPECT_EQ(kept[1], (ExtensionSection{{'Z', 'Z', 'Z', 'Z'}, false, 7, {0, 1, 2, 0xFF}}));
  EXPECT_EQ(PartNameUtf8(*c, table::Cylinder, 2), "1A");
  EXPECT_EQ(PartNameUtf8(*c, table::ControlElement, 1), "Marche");
  EXPECT_EQ(FileFormat(*c, kept), 7);

  ASSERT_EQ(SaveCircuitFile(dir.File("encore.vrn"), *c, kept), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.File("encore.vrn")), file);

  ASSERT_EQ(SetPartName(*c, table::Memory, 1, "KA1"), std::nullopt);
  const Raw more{"NAME", 0, 2, Join({names.data, Name(10, 1, "KA1")})};
  EXPECT_EQ(SerializeCircuit(*c, kept), FullSampleWith(Block(7, {before, more, after})));

  for (const auto& [t, i] : {std::pair{0, 2}, {6, 1}, {10, 1}}) SetPartName(*c, t, i, "");
  EXPECT_EQ(SerializeCircuit(*c, kept), FullSampleWith(Block(7, {before, after})));
}

// What a reader of the tables alone ignores is ignored here too: bytes that do
// not begin with the marker, a marker cut short, and bytes after a block.
TEST(ExtensionBlock, BytesAfterTheRecordsOrTheBlockWithoutTheMarkerAreIgnored) {
  const Bytes names = Block(2, {{"NAME", 0, 2, Name(0, 1, "A")}});
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"other bytes", Text("VRN pas un bloc")},
      {"the marker cut short", Bytes(ExtensionMarker.begin(), ExtensionMarker.begin() + 7)},
      {"the marker's first byte differs",
       Join({Bytes{0x88}, Bytes(names.begin() + 1, names.end())})},
      {"bytes after the block", Join({names, Text("fin")})},
  };
  for (const auto& [what, after] : cases) {
    SCOPED_TRACE(what);
    const Bytes file = FullSampleWith(after);
    auto c = FullSample();
    FileLeftovers leftovers;
    ASSERT_EQ(ParseCircuit(file, *c, nullptr, &leftovers), std::nullopt);
    const Bytes saved = SerializeCircuit(*c);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(saved.size())), saved);
    EXPECT_EQ(saved.size() + leftovers.trailing.size(), file.size());
    EXPECT_EQ(SerializeCircuit(*c, {}, &leftovers), file);
  }
}

// Each damage of the block, and each section a version must understand but
// does not, refuses the whole file with its French message; the circuit and
// the kept sections stay as they were.
TEST(ExtensionBlock, DamagedBlocksAreRefusedWithoutChange) {
  const std::string bad = "Fichier de circuit invalide : bloc d'extension : ";
  const std::string name = bad + "section NAME : ";
  const Raw note{"ABCD", 0, 2, Text("note")};
  const Raw names{"NAME", 0, 2, Name(0, 1, "A")};
  const auto withNames = [](Bytes data) { return Raw{"NAME", 0, 2, std::move(data)}; };
  const std::vector<std::tuple<const char*, Bytes, std::string>> cases = {
      {"header cut", Bytes(ExtensionMarker.begin(), ExtensionMarker.end()),
       bad + "en-tête tronqué"},
      {"header's check", Block(2, {note}, -1, true), bad + "en-tête abîmé (somme de contrôle)"},
      {"no section", Block(2, {}), bad + "aucune section"},
      {"a section more announced", Block(2, {note}, 2),
       bad + "section 2 au-delà de la fin du fichier"},
      {"length past the end", Block(2, {{"ABCD", 0, 2, Text("note"), 1000}}),
       bad + "section ABCD : longueur 1000 au-delà de la fin du fichier"},
      {"a block longer than the bound reads as cut at the bound",
       Block(2, {{"BIGS", 0, 2, Bytes(MaxExtensionBlockSize, 7)}}),
       bad + "section BIGS : longueur 1048576 au-delà de la fin du fichier"},
      {"section's check", Block(2, {{"ABCD", 0, 2, Text("note"), -1, true}}),
       bad + "section ABCD abîmée (somme de contrôle)"},
      {"tag", Block(2, {note, {"ab!D", 0, 2, {}}}), bad + "section 2 : étiquette illisible"},
      {"flags", Block(2, {{"ABCD", 2, 2, {}}}), bad + "section ABCD : indicateurs 2 inconnus"},
      {"a section twice", Block(2, {note, note}), bad + "section ABCD en double"},
      {"out of order", Block(2, {names, note}),
       bad + "section ABCD après la section NAME (les sections vont dans l'ordre de leurs "
             "étiquettes)"},
      {"format above the sections'", Block(3, {note}),
       bad + "format 3 annoncé, 2 d'après ses sections"},
      {"format below", Block(2, {{"ABCD", 0, 5, {}}}),
       bad + "format 2 annoncé, 5 d'après ses sections"},
      {"a newer version's section to understand",
       Block(5, {note, {"TIMR", 1, 3, {1, 2}}, {"ZZZZ", 1, 5, {}}}),
       "Ce fichier vient d'une version plus récente de Vorn (format 5) : cette version lit le "
       "format 4 et ne connaît pas sa section ZZZZ"},
      {"a section to understand that no version has", Block(2, {{"TIMR", 1, 2, {}}}),
       bad + "section TIMR inconnue"},
      {"names of another layout", Block(3, {{"NAME", 0, 3, Name(0, 1, "A")}}),
       name + "format 3, indicateurs 0 (format 2, indicateurs 0 attendus)"},
      {"names to understand", Block(2, {{"NAME", 1, 2, Name(0, 1, "A")}}),
       name + "format 2, indicateurs 1 (format 2, indicateurs 0 attendus)"},
      {"no name", Block(2, {withNames({})}), name + "aucun nom"},
      {"entry cut", Block(2, {withNames({0, 1})}), name + "nom 1 : tronqué"},
      {"characters cut", Block(2, {withNames(Name(0, 1, "abc", 5))}), name + "nom 1 : tronqué"},
      {"a line's name", Block(2, {withNames(Name(3, 1, "L"))}), name + "nom 1 : table 3 sans noms"},
      {"a table that does not exist", Block(2, {withNames(Name(13, 1, "X"))}),
       name + "nom 1 : table 13 sans noms"},
      {"a record that does not exist",
       Block(2, {withNames(Join({Name(0, 1, "A"), Name(0, 3, "C")}))}),
       name + "nom 2 : vérin 3 introuvable (2 en tout)"},
      {"record 0", Block(2, {withNames(Name(10, 0, "M"))}),
       name + "nom 1 : mémoire 0 introuvable (1 en tout)"},
      {"empty name", Block(2, {withNames(Name(0, 1, ""))}),
       name + "nom 1 : vérin 1 : vide, trop long ou avec un caractère de commande"},
      {"17 characters", Block(2, {withNames(Name(0, 1, "ABCDEFGHIJKLMNOPQ"))}),
       name + "nom 1 : vérin 1 : vide, trop long ou avec un caractère de commande"},
      {"a tab", Block(2, {withNames(Name(1, 1, "a\tb"))}),
       name + "nom 1 : distributeur 1 : vide, trop long ou avec un caractère de commande"},
      {"an undefined byte", Block(2, {withNames(Name(1, 1, "a\x81"))}),
       name + "nom 1 : distributeur 1 : vide, trop long ou avec un caractère de commande"},
      {"a record named twice", Block(2, {withNames(Join({Name(0, 1, "A"), Name(0, 1, "B")}))}),
       name + "nom 2 : vérin 1 : second nom"},
      {"records out of order", Block(2, {withNames(Join({Name(0, 2, "B"), Name(0, 1, "A")}))}),
       name + "nom 2 : vérin 1 : hors de l'ordre des tables et des numéros"},
      {"tables out of order", Block(2, {withNames(Join({Name(1, 1, "V"), Name(0, 2, "A")}))}),
       name + "nom 2 : vérin 2 : hors de l'ordre des tables et des numéros"},
  };
  TempDir dir;
  for (const auto& [what, block, message] : cases) {
    SCOPED_TRACE(what);
    WriteBytes(dir.File("bad.vrn"), FullSampleWith(block));
    auto c = std::make_unique<Circuit>();
    test::BuildWorkedExample(*c);
    SetPartName(*c, table::PowerSource, 1, "P");
    const auto before = std::make_unique<Circuit>(*c);
    KeptSections kept{{{'K', 'E', 'P', 'T'}, false, 2, {9}}};
    const KeptSections keptBefore = kept;
    EXPECT_EQ(LoadCircuitFile(dir.File("bad.vrn"), *c, &kept), message);
    EXPECT_TRUE(SameCircuit(*c, *before));
    EXPECT_EQ(kept, keptBefore);
  }
}

// The file reads what the largest block needs and no more.
TEST(ExtensionBlock, TheReadingBoundCoversTheFullTablesAndTheLargestBlock) {
  EXPECT_EQ(MaxCircuitFileSize(), 48790u + 1048576u);
  // The largest block loads from its file.
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  const std::size_t room = MaxExtensionBlockSize - ExtensionHeaderSize - SectionOverhead;
  const KeptSections kept{{{'B', 'I', 'G', 'S'}, false, 2, Bytes(room, 0x5A)}};
  TempDir dir;
  ASSERT_EQ(SaveCircuitFile(dir.File("grand.vrn"), *c, kept), std::nullopt);
  auto loaded = std::make_unique<Circuit>();
  KeptSections back;
  ASSERT_EQ(LoadCircuitFile(dir.File("grand.vrn"), *loaded, &back), std::nullopt);
  EXPECT_EQ(back, kept);
  // A name more would make a block no reader reads: the save is refused.
  SetPartName(*c, table::Cylinder, 1, "A");
  EXPECT_EQ(SaveCircuitFile(dir.File("grand.vrn"), *c, kept),
            "Le bloc d'extension dépasserait 1048576 octets : le fichier ne pourrait plus être lu");
  EXPECT_EQ(ReadBytes(dir.File("grand.vrn")), SerializeCircuit(*loaded, back));
}

// The sample of each format keeps loading as it did when that format was
// written, and saves back to its own bytes. Format 1 is the tables alone;
// format 2 is the same circuit with a name on a part of every table that
// takes one.
TEST(ExtensionBlock, TheSampleOfEveryFormatLoadsAsItWasWritten) {
  const Bytes format1 = ReadBytes(std::string(VORN_TEST_DATA) + "/format1.vrn");
  const Bytes format2 = ReadBytes(std::string(VORN_TEST_DATA) + "/format2.vrn");
  auto sample = FullSample();
  EXPECT_EQ(format1, SerializeCircuit(*sample));
  ASSERT_GT(format2.size(), format1.size());
  EXPECT_TRUE(std::equal(format1.begin(), format1.end(), format2.begin()));

  const std::vector<std::tuple<int, int, std::string>> names = {
      {table::Cylinder, 1, "1A"},
      {table::Cylinder, 2, "Vérin B"},
      {table::Valve, 1, "1V1"},
      {table::ValveActuator, 1, "14M1"},
      {table::ValveActuator, 4, "ressort"},
      {table::PowerSource, 1, "P"},
      {table::ControlElement, 1, "a0"},
      {table::ControlElement, 2, "ET"},
      {table::ControlSource, 1, "24 V"},
      {table::PowerJunction, 1, "T1"},
      {table::ControlJunction, 1, "T2"},
      {table::Memory, 1, "KA1"},
      {table::Sequencer, 1, "Séquence €"},
  };
  auto loaded = std::make_unique<Circuit>();
  ResetCircuit(*loaded);
  KeptSections kept;
  ASSERT_EQ(ParseCircuit(format2, *loaded, &kept), std::nullopt);
  EXPECT_TRUE(kept.empty());
  for (const auto& [t, i, text] : names) {
    EXPECT_EQ(PartNameUtf8(*loaded, t, i), text) << t << " " << i;
    SetPartName(*sample, t, i, text);
  }
  EXPECT_EQ(SerializeCircuit(*sample), format2);
  EXPECT_EQ(SerializeCircuit(*loaded), format2);

  ResetCircuit(*loaded);
  ASSERT_EQ(ParseCircuit(format1, *loaded, &kept), std::nullopt);
  EXPECT_FALSE(HasNames(*loaded));
  EXPECT_EQ(SerializeCircuit(*loaded), format1);
}

}  // namespace
}  // namespace vorn
