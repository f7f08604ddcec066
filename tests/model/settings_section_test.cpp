// The section SETT of the extension block: the settings of the timers, the
// flow controls and the counters, pinned byte for byte, every damage and every
// value out of range refused without a change, an older reader refusing the
// file, erasing renumbering the entries, and the sample of format 3.
#include "model/settings_section.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "edit/erase.h"
#include "model/circuit_check.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/crc32.h"
#include "model/names_section.h"
#include "model/part_names.h"
#include "model/part_settings.h"
#include "model/table_info.h"
#include "support/circuit_fixtures.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// An entry of the section SETT: table, record, value.
Bytes Entry(int table, int index, int value) {
  Bytes e{static_cast<std::uint8_t>(table)};
  Put16(e, index);
  Put16(e, value);
  return e;
}

Bytes Join(std::vector<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A block of one section SETT, written by hand from the layout.
Bytes SettingsBlock(const Bytes& data, int flags = 1, int format = 3) {
  Bytes b(ExtensionMarker.begin(), ExtensionMarker.end());
  Bytes head;
  Put16(head, std::max(format, 2));
  Put16(head, 1);
  b.insert(b.end(), head.begin(), head.end());
  const std::uint32_t headCheck = Crc32(head);
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(headCheck >> (8 * k)));
  Bytes s{'S', 'E', 'T', 'T'};
  Put16(s, flags);
  Put16(s, format);
  Put16(s, static_cast<int>(data.size()));
  Put16(s, 0);
  s.insert(s.end(), data.begin(), data.end());
  const std::uint32_t check = Crc32(s);
  for (int k = 0; k < 4; ++k) s.push_back(static_cast<std::uint8_t>(check >> (8 * k)));
  return Join({b, s});
}

// Every kind with a setting among parts of the same tables without one:
// valve 1 a 4/2 valve, valve 2 a flow control (slowdown 4); control element 1
// a push button, 2 an on-delay timer (delay 12), 3 an off-delay timer (99);
// memory 1 a memory, memory 2 a counter (preset 1).
std::unique_ptr<Circuit> SettingsSample() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddValve(*c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Spring, 100, 200, 1);
  AddFlowControl(*c, 300, 150);
  c->valve.Extra(2).settings.value = 4;
  AddControlElement(*c, elementkind::PushButton, 0, 60, 450);
  AddControlElement(*c, elementkind::OnDelayTimer, 0, 140, 450);
  c->controlElement.Extra(2).settings.value = 12;
  AddControlElement(*c, elementkind::OffDelayTimer, 0, 220, 450);
  c->controlElement.Extra(3).settings.value = 99;
  AddMemory(*c, 0, 520, 430);
  AddCounter(*c, 620, 430);
  c->memory.Extra(2).settings.value = 1;
  return c;
}

const Bytes SampleEntries =
    Join({Entry(1, 2, 4), Entry(6, 2, 12), Entry(6, 3, 99), Entry(10, 2, 1)});

// The tables of a file, without its block.
Bytes TablesOf(const Bytes& file) {
  std::size_t n = CircuitFileHeaderSize;
  for (std::size_t t = 0; t < TableCount; ++t)
    n += static_cast<std::size_t>(file[2 * t] | (file[2 * t + 1] << 8)) * Tables[t].recordSize;
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
}

Bytes SampleTables() {
  return TablesOf(SerializeCircuit(*SettingsSample()));
}

TEST(SettingsSection, OneEntryPerPartWithASettingInTableAndRecordOrder) {
  const auto c = SettingsSample();
  const Bytes file = SerializeCircuit(*c);
  EXPECT_EQ(file, Join({SampleTables(), SettingsBlock(SampleEntries)}));
  EXPECT_EQ(FileFormat(*c, {}), 3);

  auto loaded = std::make_unique<Circuit>();
  ResetCircuit(*loaded);
  ASSERT_EQ(ParseCircuit(file, *loaded), std::nullopt);
  EXPECT_TRUE(test::SameCircuit(*loaded, *c));
  EXPECT_EQ(loaded->memory.Extra(1).kind, memorykind::Memory);
  EXPECT_EQ(loaded->memory.Extra(2).kind, memorykind::Counter);
  EXPECT_EQ(SerializeCircuit(*loaded), file);

  // Names go before the settings, in the order of their tags.
  ASSERT_EQ(SetPartName(*loaded, table::Memory, 2, "C1"), std::nullopt);
  const Bytes named = SerializeCircuit(*loaded);
  std::vector<ExtensionSection> sections;
  std::size_t size = 0;
  const Bytes tables = TablesOf(named);
  ASSERT_EQ(ReadExtensionBlock(std::span(named).subspan(tables.size()), sections, size),
            std::nullopt);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].tag, NamesTag);
  EXPECT_EQ(sections[1], (ExtensionSection{SettingsTag, true, 3, SampleEntries}));
}

// A counter made a memory again, a timer made a push button and a flow
// control made a 3/2 valve leave no entry: without such parts, a circuit is
// the tables alone again.
TEST(SettingsSection, ACircuitWithoutSuchPartsWritesNoSection) {
  auto c = SettingsSample();
  c->memory.Extra(2).kind = memorykind::Memory;
  c->controlElement[2].kind = elementkind::PushButton;
  c->controlElement[3].kind = elementkind::PushButton;
  c->valve[2].valveType = valvetype::ThreeTwo;
  EXPECT_EQ(SettingsSection(*c), std::nullopt);
  const Bytes file = SerializeCircuit(*c);
  EXPECT_EQ(TablesOf(file), file);
  EXPECT_EQ(FileFormat(*c, {}), 1);
}

// Each fault of the section, each part of a kind with a setting left without
// one and each value out of its range refuses the whole file with its French
// message; the circuit shown and its kept sections stay as they were.
TEST(SettingsSection, RefusedFilesChangeNothing) {
  const std::string bad = "Fichier de circuit invalide : ";
  const std::string entry = bad + "bloc d'extension : section SETT : réglage ";
  const auto without = [](int skipped) {
    const std::vector<Bytes> all = {Entry(1, 2, 4), Entry(6, 2, 12), Entry(6, 3, 99),
                                    Entry(10, 2, 1)};
    Bytes data;
    for (std::size_t k = 0; k < all.size(); ++k)
      if (static_cast<int>(k) != skipped) data.insert(data.end(), all[k].begin(), all[k].end());
    return data;
  };
  const auto with = [](int table, int index, int value, std::vector<Bytes> before = {},
                       std::vector<Bytes> after = {}) {
    before.push_back(Entry(table, index, value));
    before.insert(before.end(), after.begin(), after.end());
    return Join(before);
  };
  const std::vector<std::tuple<const char*, Bytes, std::string>> cases = {
      {"no section: a stray code is no timer",
       {},
       bad + "distributeur 2 sans réglage (le ralentissement va de 1 à 9)"},
      {"a timer's entry missing", SettingsBlock(without(2)),
       bad + "élément de commande 3 sans réglage (la temporisation va de 1 à 99)"},
      {"a flow control's entry missing", SettingsBlock(without(0)),
       bad + "distributeur 2 sans réglage (le ralentissement va de 1 à 9)"},
      {"delay 0", SettingsBlock(with(6, 2, 0, {Entry(1, 2, 4)}, {Entry(6, 3, 99)})),
       bad + "élément de commande 2 : réglage 0. Valeur refusée : la temporisation va de 1 à 99."},
      {"delay 100", SettingsBlock(with(6, 3, 100, {Entry(1, 2, 4), Entry(6, 2, 12)})),
       bad +
           "élément de commande 3 : réglage 100. Valeur refusée : la temporisation va de 1 à 99."},
      {"slowdown 0", SettingsBlock(with(1, 2, 0)),
       bad + "distributeur 2 : réglage 0. Valeur refusée : le ralentissement va de 1 à 9."},
      {"slowdown 10", SettingsBlock(with(1, 2, 10)),
       bad + "distributeur 2 : réglage 10. Valeur refusée : le ralentissement va de 1 à 9."},
      {"preset 0",
       SettingsBlock(with(10, 2, 0, {Entry(1, 2, 4), Entry(6, 2, 12), Entry(6, 3, 99)})),
       bad + "mémoire 2 : réglage 0. Valeur refusée : la présélection va de 1 à 99."},
      {"preset 100, in both bytes",
       SettingsBlock(with(10, 2, 0x0164, {Entry(1, 2, 4), Entry(6, 2, 12), Entry(6, 3, 99)})),
       bad + "mémoire 2 : réglage 356. Valeur refusée : la présélection va de 1 à 99."},
      {"an entry on a push button", SettingsBlock(with(6, 1, 5, {Entry(1, 2, 4)})),
       entry + "2 : élément de commande 1 : ce composant n'a pas de réglage"},
      {"an entry on a 4/2 valve", SettingsBlock(with(1, 1, 3)),
       entry + "1 : distributeur 1 : ce composant n'a pas de réglage"},
      {"an entry on a cylinder", SettingsBlock(with(0, 1, 3)), entry + "1 : table 0 sans réglages"},
      {"a table that does not exist", SettingsBlock(with(13, 1, 3)),
       entry + "1 : table 13 sans réglages"},
      {"the same part twice", SettingsBlock(with(6, 2, 12, {Entry(1, 2, 4), Entry(6, 2, 12)})),
       entry + "3 : élément de commande 2 : second réglage"},
      {"tables out of order", SettingsBlock(with(1, 2, 4, {Entry(6, 2, 12)})),
       entry + "2 : distributeur 2 : hors de l'ordre des tables et des numéros"},
      {"records out of order", SettingsBlock(with(6, 2, 12, {Entry(1, 2, 4), Entry(6, 3, 99)})),
       entry + "3 : élément de commande 2 : hors de l'ordre des tables et des numéros"},
      {"a record beyond the count", SettingsBlock(Join({SampleEntries, Entry(10, 3, 5)})),
       entry + "5 : mémoire 3 introuvable (2 en tout)"},
      {"record 0", SettingsBlock(with(1, 0, 3)),
       entry + "1 : distributeur 0 introuvable (2 en tout)"},
      {"an entry cut short", SettingsBlock(Join({SampleEntries, Bytes{10, 3}})),
       entry + "5 : tronqué"},
      {"no entry", SettingsBlock({}), bad + "bloc d'extension : section SETT : aucun réglage"},
      {"a section a reader may skip", SettingsBlock(SampleEntries, 0),
       bad + "bloc d'extension : section SETT : format 3, indicateurs 0 (format 3, indicateurs 1 "
             "attendus)"},
      {"a section of format 2", SettingsBlock(SampleEntries, 1, 2),
       bad + "bloc d'extension : section SETT : format 2, indicateurs 1 (format 3, indicateurs 1 "
             "attendus)"},
  };
  const Bytes tables = SampleTables();
  test::TempDir dir;
  for (const auto& [what, block, message] : cases) {
    SCOPED_TRACE(what);
    test::WriteBytes(dir.File("bad.vrn"), Join({tables, block}));
    auto c = std::make_unique<Circuit>();
    test::BuildWorkedExample(*c);
    SetPartName(*c, table::PowerSource, 1, "P");
    const auto before = std::make_unique<Circuit>(*c);
    KeptSections kept{{{'K', 'E', 'P', 'T'}, false, 2, {9}}};
    const KeptSections keptBefore = kept;
    EXPECT_EQ(LoadCircuitFile(dir.File("bad.vrn"), *c, &kept), message);
    EXPECT_TRUE(test::SameCircuit(*c, *before));
    EXPECT_EQ(kept, keptBefore);
  }
}

// A reader of format 2, which knows only the names, refuses the sample of
// format 3 as a later version's file, as the version before this one does;
// this version reads it.
TEST(SettingsSection, AReaderOfFormat2RefusesTheSampleOfFormat3) {
  const Bytes file = test::ReadBytes(std::string(VORN_TEST_DATA) + "/format3.vrn");
  std::vector<ExtensionSection> sections;
  std::size_t size = 0;
  ASSERT_EQ(ReadExtensionBlock(std::span(file).subspan(TablesOf(file).size()), sections, size),
            std::nullopt);
  const SectionTag names[] = {NamesTag};
  EXPECT_EQ(RefusalOfUnknownSections(sections, names, NamesFormat),
            "Ce fichier vient d'une version plus récente de Vorn (format 3) : cette version lit le "
            "format 2 et ne connaît pas sa section SETT");
  const SectionTag both[] = {NamesTag, SettingsTag};
  EXPECT_EQ(RefusalOfUnknownSections(sections, both, CurrentFormat), std::nullopt);
}

// The sample of format 3 holds each part with a setting, with names, and saves
// back to its own bytes.
TEST(SettingsSection, TheSampleOfFormat3LoadsAsItWasWritten) {
  const Bytes file = test::ReadBytes(std::string(VORN_TEST_DATA) + "/format3.vrn");
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  KeptSections kept;
  ASSERT_EQ(ParseCircuit(file, *c, &kept), std::nullopt);
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(FileFormat(*c, kept), 3);
  struct Part {
    int table, index, value;
  };
  for (const Part& p :
       {Part{table::Valve, 1, 0}, Part{table::Valve, 2, 3}, Part{table::Valve, 3, 9},
        Part{table::ControlElement, 1, 0}, Part{table::ControlElement, 2, 5},
        Part{table::ControlElement, 3, 99}, Part{table::Memory, 1, 1}, Part{table::Memory, 2, 0},
        Part{table::Memory, 3, 3}}) {
    SCOPED_TRACE(RecordText(p.table, p.index));
    const ElementSettings* s = SettingsOfPart(*c, p.table, p.index);
    EXPECT_EQ(s ? s->value : 0, p.value);
  }
  EXPECT_EQ(c->valve[2].valveType, valvetype::FlowControl);
  EXPECT_EQ(c->controlElement[2].kind, elementkind::OnDelayTimer);
  EXPECT_EQ(c->controlElement[3].kind, elementkind::OffDelayTimer);
  EXPECT_EQ(c->memory.Extra(1).kind, memorykind::Counter);
  EXPECT_EQ(c->memory.Extra(2).kind, memorykind::Memory);
  EXPECT_EQ(PartNameUtf8(*c, table::Valve, 2), "R1");
  EXPECT_EQ(PartNameUtf8(*c, table::ControlElement, 2), "T1");
  EXPECT_EQ(PartNameUtf8(*c, table::Memory, 3), "C2");
  EXPECT_EQ(SerializeCircuit(*c, kept), file);
}

// Every sample of an earlier format and every example lesson loads and saves
// back to its own bytes, in the format it was written in.
TEST(SettingsSection, EveryExampleAndSampleSavesBackByteForByte) {
  int files = 0;
  for (const char* folder : {VORN_EXAMPLES, VORN_TEST_DATA})
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".vrn") continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      const Bytes file = test::ReadBytes(entry.path().string());
      auto c = std::make_unique<Circuit>();
      ResetCircuit(*c);
      KeptSections kept;
      ASSERT_EQ(ParseCircuit(file, *c, &kept), std::nullopt);
      EXPECT_EQ(SerializeCircuit(*c, kept), file);
      const Bytes tables = TablesOf(file);
      EXPECT_EQ(FileFormat(*c, kept), tables.size() == file.size() ? 1 : file[tables.size() + 8]);
    }
  EXPECT_GE(files, 9);
  for (const char* old : {"/format1.vrn", "/format2.vrn"}) {
    auto c = std::make_unique<Circuit>();
    ResetCircuit(*c);
    ASSERT_EQ(ParseCircuit(test::ReadBytes(std::string(VORN_TEST_DATA) + old), *c), std::nullopt);
    EXPECT_EQ(SettingsSection(*c), std::nullopt) << old;
  }
}

// Erasing a part renumbers the entries of the parts behind it in its table:
// the file saved after it names each setting by the part's new number.
TEST(SettingsSection, ErasingAPartRenumbersTheEntriesBehindIt) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddFlowControl(*c, 100, 150);
  c->valve.Extra(1).settings.value = 2;
  AddFlowControl(*c, 300, 150);
  c->valve.Extra(2).settings.value = 7;
  AddControlElement(*c, elementkind::OnDelayTimer, 0, 60, 450);
  c->controlElement.Extra(1).settings.value = 10;
  AddControlElement(*c, elementkind::PushButton, 0, 140, 450);
  AddControlElement(*c, elementkind::OffDelayTimer, 0, 220, 450);
  c->controlElement.Extra(3).settings.value = 20;
  AddCounter(*c, 420, 430);
  c->memory.Extra(1).settings.value = 5;
  AddMemory(*c, 0, 520, 430);
  AddCounter(*c, 620, 430);
  c->memory.Extra(3).settings.value = 9;

  EraseComponent(*c, pick::Valve, 1);
  EraseComponent(*c, pick::ControlElement, 1);
  EraseComponent(*c, pick::Memory, 1);
  const Bytes file = SerializeCircuit(*c);
  EXPECT_EQ(file, Join({TablesOf(file),
                        SettingsBlock(Join({Entry(1, 1, 7), Entry(6, 2, 20), Entry(10, 2, 9)}))}));
  auto loaded = std::make_unique<Circuit>();
  ResetCircuit(*loaded);
  ASSERT_EQ(ParseCircuit(file, *loaded), std::nullopt);
  EXPECT_EQ(loaded->memory.Extra(1).kind, memorykind::Memory);
  EXPECT_EQ(loaded->memory.Extra(2).kind, memorykind::Counter);
  EXPECT_EQ(loaded->memory.Extra(2).settings.value, 9);
  EXPECT_EQ(loaded->controlElement.Extra(2).settings.value, 20);
  EXPECT_EQ(loaded->valve.Extra(1).settings.value, 7);
}

}  // namespace
}  // namespace vorn
