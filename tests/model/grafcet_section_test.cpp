// The section GRAF of the extension block: the chart pinned byte for byte,
// a circuit without a step keeping the bytes it always had, every damage
// refused without a change, an older reader refusing the file, and the
// sample of format 4.
#include "model/grafcet_section.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "grafcet/chart_text.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/crc32.h"
#include "model/names_section.h"
#include "model/part_names.h"
#include "model/settings_section.h"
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
void Put32(Bytes& b, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

Bytes Join(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A text of the section: its length, then its bytes.
Bytes Text(const std::string& s) {
  Bytes b{static_cast<std::uint8_t>(s.size())};
  b.insert(b.end(), s.begin(), s.end());
  return b;
}

// A step of the section, written by hand from the layout.
Bytes Step(int number, int initial, const std::vector<std::string>& actions) {
  Bytes b;
  Put16(b, number);
  b.push_back(static_cast<std::uint8_t>(initial));
  b.push_back(static_cast<std::uint8_t>(actions.size()));
  for (const std::string& a : actions) {
    const Bytes t = Text(a);
    b.insert(b.end(), t.begin(), t.end());
  }
  return b;
}

// A transition of the section: the places of its steps with their counts in front.
Bytes Transition(int number, const Bytes& before, const Bytes& after,
                 const std::string& receptivity) {
  Bytes b;
  Put16(b, number);
  b.push_back(static_cast<std::uint8_t>(before.size()));
  b.insert(b.end(), before.begin(), before.end());
  b.push_back(static_cast<std::uint8_t>(after.size()));
  b.insert(b.end(), after.begin(), after.end());
  const Bytes t = Text(receptivity);
  b.insert(b.end(), t.begin(), t.end());
  return b;
}

Bytes Chart(int steps, int transitions, const std::vector<Bytes>& items) {
  return Join(
      {{static_cast<std::uint8_t>(steps), static_cast<std::uint8_t>(transitions)}, Join(items)});
}

// A block of one section GRAF.
Bytes GrafcetBlock(const Bytes& data, int flags = 1, int format = 4) {
  Bytes b(ExtensionMarker.begin(), ExtensionMarker.end());
  Bytes head;
  Put16(head, std::max(format, 2));
  Put16(head, 1);
  b.insert(b.end(), head.begin(), head.end());
  Put32(b, Crc32(head));
  Bytes s{'G', 'R', 'A', 'F'};
  Put16(s, flags);
  Put16(s, format);
  Put32(s, static_cast<std::uint32_t>(data.size()));
  s.insert(s.end(), data.begin(), data.end());
  Put32(s, Crc32(s));
  return Join({b, s});
}

// The tables of a file, without its block.
Bytes TablesOf(const Bytes& file) {
  std::size_t n = CircuitFileHeaderSize;
  for (std::size_t t = 0; t < TableCount; ++t)
    n += static_cast<std::size_t>(file[2 * t] | (file[2 * t + 1] << 8)) * Tables[t].recordSize;
  return Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
}

void SetStep(Grafcet& g, int i, int number, bool initial, const std::vector<std::string>& actions) {
  GrafcetStep& s = g.step[static_cast<std::size_t>(i)];
  s.number = static_cast<std::int16_t>(number);
  s.initial = initial ? 1 : 0;
  s.actionCount = static_cast<std::uint8_t>(actions.size());
  for (std::size_t k = 0; k < actions.size(); ++k) SetGrafcetText(s.actions[k], actions[k]);
}

void SetTransition(Grafcet& g, int i, int number, const std::vector<int>& before,
                   const std::vector<int>& after, const std::string& receptivity) {
  GrafcetTransition& t = g.transition[static_cast<std::size_t>(i)];
  t.number = static_cast<std::int16_t>(number);
  t.beforeCount = static_cast<std::uint8_t>(before.size());
  t.afterCount = static_cast<std::uint8_t>(after.size());
  for (std::size_t k = 0; k < before.size(); ++k)
    t.before[k] = static_cast<std::int16_t>(before[k]);
  for (std::size_t k = 0; k < after.size(); ++k) t.after[k] = static_cast<std::int16_t>(after[k]);
  SetGrafcetText(t.receptivity, receptivity);
}

// A cylinder and its supply under a chart of two steps: step 0 (initial, "A+")
// and step 7 (a conditional action with the rising edge's arrow); transition
// 1 from the first to the second, with a receptivity left unfinished, which
// does not parse, and transition 300 back, with none yet.
std::unique_ptr<Circuit> ChartSample() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddCylinder(*c, cylinderkind::DoubleActing, 100, 40);
  AddPowerSource(*c, 240, 280);
  Grafcet& g = c->grafcet;
  g.stepCount = 2;
  g.transitionCount = 2;
  SetStep(g, 1, 0, true, {"A+"});
  SetStep(g, 2, 7, false, {"B+ si ↑m"});
  SetTransition(g, 1, 1, {1}, {2}, "a1·(b0");
  SetTransition(g, 2, 300, {2}, {1}, "");
  return c;
}

const Bytes SampleData = Chart(2, 2,
                               {Step(0, 1, {"A+"}), Step(7, 0, {"B+ si ↑m"}),
                                Transition(1, {1}, {2}, "a1·(b0"), Transition(300, {2}, {1}, "")});

std::unique_ptr<Circuit> Loaded(const Bytes& file) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_EQ(ParseCircuit(file, *c), std::nullopt);
  return c;
}

TEST(GrafcetSection, TheChartIsOneSectionPinnedByteForByte) {
  const auto c = ChartSample();
  const Bytes file = SerializeCircuit(*c);
  const Bytes tables = TablesOf(file);
  EXPECT_EQ(file, Join({tables, GrafcetBlock(SampleData)}));
  EXPECT_EQ(FileFormat(*c, {}), 4);
  const auto loaded = Loaded(file);
  EXPECT_TRUE(test::SameCircuit(*loaded, *c));
  EXPECT_EQ(TextOf(loaded->grafcet.step[2].actions[0]), "B+ si ↑m");
  EXPECT_EQ(SerializeCircuit(*loaded), file);

  // The chart goes before the names, in the order of their tags.
  ASSERT_EQ(SetPartName(*loaded, table::Cylinder, 1, "A"), std::nullopt);
  const Bytes named = SerializeCircuit(*loaded);
  std::vector<ExtensionSection> sections;
  std::size_t size = 0;
  ASSERT_EQ(ReadExtensionBlock(std::span(named).subspan(tables.size()), sections, size),
            std::nullopt);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0], (ExtensionSection{GrafcetTag, true, 4, SampleData}));
  EXPECT_EQ(sections[1].tag, NamesTag);
  EXPECT_EQ(SerializeCircuit(*Loaded(named)), named);
}

// A chart whose steps are all gone writes no section, and the circuit's file
// is the bytes it had before the chart; no example nor sample of an earlier
// format has a chart.
TEST(GrafcetSection, ACircuitWithoutAStepKeepsTheBytesItHadWithoutAChart) {
  auto c = ChartSample();
  const Grafcet chart = c->grafcet;
  c->grafcet = Grafcet{};
  const Bytes without = SerializeCircuit(*c);
  EXPECT_EQ(TablesOf(without), without);
  c->grafcet = chart;
  c->grafcet.stepCount = 0;
  c->grafcet.transitionCount = 0;
  EXPECT_EQ(GrafcetSection(*c), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*c), without);
  EXPECT_EQ(FileFormat(*c, {}), 1);

  int files = 0;
  for (const char* folder : {VORN_EXAMPLES, VORN_TEST_DATA})
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // The files with a chart: the sample of its format, and the lesson that runs one.
      if (entry.path().extension() != ".vrn" || entry.path().stem() == "format4" ||
          entry.path().stem() == "10_grafcet")
        continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      const Bytes file = test::ReadBytes(entry.path().string());
      const auto loaded = Loaded(file);
      EXPECT_EQ(loaded->grafcet.stepCount, 0);
      EXPECT_EQ(SerializeCircuit(*loaded), file);
    }
  EXPECT_GE(files, 9);
}

// A file's chart replaces the one the circuit held, its slots above the
// counts cleared; a file without a chart leaves none.
TEST(GrafcetSection, LoadingAFileReplacesTheChart) {
  auto big = std::make_unique<Circuit>();
  ResetCircuit(*big);
  big->grafcet.stepCount = 5;
  big->grafcet.transitionCount = 3;
  for (int i = 1; i <= 5; ++i) SetStep(big->grafcet, i, 20 + i, i == 1, {"X", "Y"});
  for (int i = 1; i <= 3; ++i) SetTransition(big->grafcet, i, i, {i}, {i + 1}, "=1");
  big->grafcet.run.active[4] = 1;
  const auto sample = ChartSample();

  auto into = std::make_unique<Circuit>(*big);
  ASSERT_EQ(ParseCircuit(SerializeCircuit(*sample), *into), std::nullopt);
  EXPECT_TRUE(SameChart(into->grafcet, sample->grafcet));
  EXPECT_EQ(into->grafcet.step[3].number, 0);
  EXPECT_EQ(into->grafcet.step[3].actionCount, 0);
  EXPECT_EQ(into->grafcet.transition[3].beforeCount, 0);
  EXPECT_EQ(into->grafcet.run.active[4], 0);

  into = std::make_unique<Circuit>(*big);
  auto plain = std::make_unique<Circuit>();
  test::BuildWorkedExample(*plain);
  ASSERT_EQ(ParseCircuit(SerializeCircuit(*plain), *into), std::nullopt);
  EXPECT_EQ(into->grafcet.stepCount, 0);
  EXPECT_EQ(into->grafcet.transitionCount, 0);
}

// Each fault of the section refuses the whole file with its French message;
// the circuit shown (its chart among the rest) and its kept sections stay as
// they were.
TEST(GrafcetSection, RefusedFilesChangeNothing) {
  const std::string bad = "Fichier de circuit invalide : bloc d'extension : section GRAF : ";
  const Bytes one = Step(0, 1, {});
  const Bytes two = Step(1, 0, {});
  const Bytes link = Transition(0, {1}, {2}, "a");
  const auto chart = [&](const Bytes& step, const Bytes& transition) {
    return GrafcetBlock(Chart(2, 1, {one, step, transition}));
  };
  const auto many = [](int n) {
    std::vector<Bytes> steps;
    for (int i = 0; i < n; ++i) steps.push_back(Step(i, 0, {}));
    return Chart(n, 0, steps);
  };
  const std::string long65(65, 'x');
  const std::vector<std::tuple<const char*, Bytes, std::string>> cases = {
      {"no data", GrafcetBlock({}), bad + "tronquée"},
      {"no step", GrafcetBlock(Chart(0, 0, {})), bad + "aucune étape"},
      {"65 steps", GrafcetBlock(many(65)), bad + "65 étapes (64 au plus)"},
      {"65 transitions", GrafcetBlock(Chart(2, 65, {one, two})),
       bad + "65 transitions (64 au plus)"},
      {"a step cut short", GrafcetBlock(Chart(2, 0, {one, Bytes{1, 0, 0}})),
       bad + "2e étape : tronquée"},
      {"an action cut short", GrafcetBlock(Chart(1, 0, {Bytes{0, 0, 1, 1}})),
       bad + "1re étape : 1re action : tronquée"},
      {"an action's bytes cut short", GrafcetBlock(Chart(1, 0, {Bytes{0, 0, 1, 1, 3, 'A', '+'}})),
       bad + "1re étape : 1re action : tronquée"},
      {"step number 1000", chart(Step(1000, 0, {}), link),
       bad + "2e étape : numéro 1000 (de 0 à 999)"},
      {"step number -1, as u16", chart(Step(0xFFFF, 0, {}), link),
       bad + "2e étape : numéro 65535 (de 0 à 999)"},
      {"initial 2", chart(Step(1, 2, {}), link), bad + "2e étape : initiale 2 (0 ou 1)"},
      {"5 actions", chart(Step(1, 0, {"a", "b", "c", "d", "e"}), link),
       bad + "2e étape : 5 actions (4 au plus)"},
      {"an empty action", chart(Step(1, 0, {"A+", ""}), link), bad + "2e étape : 2e action : vide"},
      {"an action of 65 bytes", chart(Step(1, 0, {long65}), link),
       bad + "2e étape : 1re action : 65 octets (64 au plus)"},
      {"an action that is not UTF-8", chart(Step(1, 0, {"\xC3"}), link),
       bad + "2e étape : 1re action : texte qui n'est pas de l'UTF-8 sur une ligne (octet nul, "
             "saut de ligne ou séquence invalide)"},
      {"an action over two lines", chart(Step(1, 0, {"A+\nB+"}), link),
       bad + "2e étape : 1re action : texte qui n'est pas de l'UTF-8 sur une ligne (octet nul, "
             "saut de ligne ou séquence invalide)"},
      {"a zero byte in an action", chart(Step(1, 0, {std::string("A\0", 2)}), link),
       bad + "2e étape : 1re action : texte qui n'est pas de l'UTF-8 sur une ligne (octet nul, "
             "saut de ligne ou séquence invalide)"},
      {"two steps with one number", chart(Step(0, 0, {}), link),
       bad + "2e étape : numéro 0, déjà celui de la 1re étape"},
      {"no step before", chart(two, Transition(0, {}, {2}, "a")),
       bad + "1re transition : aucune étape avant"},
      {"no step after", chart(two, Transition(0, {1}, {}, "a")),
       bad + "1re transition : aucune étape après"},
      {"9 steps before", chart(two, Transition(0, {1, 2, 1, 2, 1, 2, 1, 2, 1}, {2}, "a")),
       bad + "1re transition : 9 étapes avant (8 au plus)"},
      {"a step that does not exist", chart(two, Transition(0, {3}, {2}, "a")),
       bad + "1re transition : étape avant : 3e étape introuvable (2 en tout)"},
      {"step place 0", chart(two, Transition(0, {1}, {0}, "a")),
       bad + "1re transition : étape après : 0e étape introuvable (2 en tout)"},
      {"a step twice after", chart(two, Transition(0, {1}, {2, 2}, "a")),
       bad + "1re transition : étape après : 2e étape citée deux fois"},
      {"a transition cut short", GrafcetBlock(Chart(2, 1, {one, two, Bytes{0, 0, 1, 1, 1}})),
       bad + "1re transition : tronquée"},
      {"a receptivity of 65 bytes", chart(two, Transition(0, {1}, {2}, long65)),
       bad + "1re transition : réceptivité : 65 octets (64 au plus)"},
      {"a receptivity that is not UTF-8", chart(two, Transition(0, {1}, {2}, "\xE2\x86")),
       bad + "1re transition : réceptivité : texte qui n'est pas de l'UTF-8 sur une ligne "
             "(octet nul, saut de ligne ou séquence invalide)"},
      {"two transitions with one number",
       GrafcetBlock(Chart(2, 2, {one, two, link, Transition(0, {2}, {1}, "b")})),
       bad + "2e transition : numéro 0, déjà celui de la 1re transition"},
      {"bytes after the last transition",
       GrafcetBlock(Join({Chart(2, 1, {one, two, link}), Bytes{0, 0}})),
       bad + "2 octets après la dernière transition"},
      {"a section a reader may skip", GrafcetBlock(Chart(2, 1, {one, two, link}), 0),
       "Fichier de circuit invalide : bloc d'extension : section GRAF : format 4, indicateurs 0 "
       "(format 4, indicateurs 1 attendus)"},
      {"a section of format 3", GrafcetBlock(Chart(2, 1, {one, two, link}), 1, 3),
       "Fichier de circuit invalide : bloc d'extension : section GRAF : format 3, indicateurs 1 "
       "(format 4, indicateurs 1 attendus)"},
  };
  const Bytes tables = TablesOf(SerializeCircuit(*ChartSample()));
  test::TempDir dir;
  for (const auto& [what, block, message] : cases) {
    SCOPED_TRACE(what);
    test::WriteBytes(dir.File("bad.vrn"), Join({tables, block}));
    auto c = ChartSample();
    SetPartName(*c, table::PowerSource, 1, "P");
    const auto before = std::make_unique<Circuit>(*c);
    KeptSections kept{{{'K', 'E', 'P', 'T'}, false, 2, {9}}};
    const KeptSections keptBefore = kept;
    EXPECT_EQ(LoadCircuitFile(dir.File("bad.vrn"), *c, &kept), message);
    EXPECT_TRUE(test::SameCircuit(*c, *before));
    EXPECT_EQ(kept, keptBefore);
  }
  // The same chart without its faults loads.
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_EQ(ParseCircuit(Join({tables, chart(two, link)}), *c), std::nullopt);
}

// A reader of format 3, which knows the names and the settings, refuses the
// sample of format 4 as a later version's file, as the version before this
// one does; this version reads it.
TEST(GrafcetSection, AReaderOfFormat3RefusesTheSampleOfFormat4) {
  const Bytes file = test::ReadBytes(std::string(VORN_TEST_DATA) + "/format4.vrn");
  std::vector<ExtensionSection> sections;
  std::size_t size = 0;
  ASSERT_EQ(ReadExtensionBlock(std::span(file).subspan(TablesOf(file).size()), sections, size),
            std::nullopt);
  const SectionTag older[] = {NamesTag, SettingsTag};
  EXPECT_EQ(RefusalOfUnknownSections(sections, older, SettingsFormat),
            "Ce fichier vient d'une version plus récente de Vorn (format 4) : cette version lit le "
            "format 3 et ne connaît pas sa section GRAF");
  const SectionTag all[] = {GrafcetTag, NamesTag, SettingsTag};
  EXPECT_EQ(RefusalOfUnknownSections(sections, all, CurrentFormat), std::nullopt);
}

// The sample of format 4: five steps with every kind of action, an AND
// divergence and its convergence, a selection from the initial step, the
// arrow of an edge; it saves back to its own bytes.
TEST(GrafcetSection, TheSampleOfFormat4LoadsAsItWasWritten) {
  const Bytes file = test::ReadBytes(std::string(VORN_TEST_DATA) + "/format4.vrn");
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  KeptSections kept;
  ASSERT_EQ(ParseCircuit(file, *c, &kept), std::nullopt);
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(FileFormat(*c, kept), 4);
  const Grafcet& g = c->grafcet;
  ASSERT_EQ(g.stepCount, 5);
  ASSERT_EQ(g.transitionCount, 5);
  const int numbers[] = {0, 1, 2, 3, 10};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(g.step[static_cast<std::size_t>(i)].number, numbers[i - 1]);
    EXPECT_EQ(g.step[static_cast<std::size_t>(i)].initial, i == 1 ? 1 : 0);
  }
  EXPECT_EQ(g.step[4].actionCount, 3);
  EXPECT_EQ(TextOf(g.step[4].actions[2]), "M1 := 1");
  EXPECT_EQ(TextOf(g.step[5].actions[0]), "14A si b0");
  // Transition 1 leaves step 0 for steps 1 and 2, transition 2 leaves it for step 10.
  EXPECT_EQ(g.transition[1].afterCount, 2);
  EXPECT_EQ(g.transition[1].after[1], 3);
  EXPECT_EQ(g.transition[2].before[0], 1);
  EXPECT_EQ(TextOf(g.transition[2].receptivity), "↑r");
  // Transition 3 joins steps 1 and 2.
  EXPECT_EQ(g.transition[3].beforeCount, 2);
  EXPECT_EQ(TextOf(g.transition[3].receptivity), "a1·b1");
  EXPECT_EQ(PartNameUtf8(*c, table::ControlElement, 5), "m");
  EXPECT_EQ(SerializeCircuit(*c, kept), file);
}

}  // namespace
}  // namespace vorn
