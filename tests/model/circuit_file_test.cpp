#include "model/circuit_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/constructors.h"
#include "model/file_io.h"
#include "support/circuit_fixtures.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::ReadBytes;
using test::SameCircuit;
using test::TempDir;
using test::WriteBytes;

using Bytes = std::vector<std::uint8_t>;

// Circuits are tens of kilobytes: keep them off the stack.
std::unique_ptr<Circuit> NewCircuit() {
  auto c = std::make_unique<Circuit>();
  // Sets the table counts to zero, so the first record added afterwards gets index 1.
  ResetCircuit(*c);
  return c;
}

// Each call builds a separate circuit, so a test can damage one and still take valid values from
// another. Expected texts below depend on its contents, such as 2 cylinders, 4 actuators and 1
// sequencer.
std::unique_ptr<Circuit> FullSample() {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  return c;
}

// Overwrites the header count of one table. The cast to unsigned gives a negative count its two's
// complement bytes: -2 for table 6 puts FE in byte 12 and FF in byte 13. The buffer is not grown,
// so it must already hold the header.
void SetCount(Bytes& b, int fileIndex, std::int16_t n) {
  const auto u = static_cast<std::uint16_t>(n);
  b[static_cast<std::size_t>(2 * fileIndex)] = static_cast<std::uint8_t>(u & 0xFF);
  b[static_cast<std::size_t>(2 * fileIndex + 1)] = static_cast<std::uint8_t>(u >> 8);
}

TEST(CircuitFile, EmptyCircuitIsThirtyZeroBytesAndLoadsBackEmpty) {
  auto empty = NewCircuit();
  const Bytes bytes = SerializeCircuit(*empty);
  // 13 counts and 2 spare words of 2 bytes each make 30 bytes, and a table without records adds
  // nothing.
  EXPECT_EQ(bytes, Bytes(30, 0));

  // The target starts out filled, so the zeros checked below must come from the load.
  auto loaded = FullSample();
  ASSERT_EQ(ParseCircuit(bytes, *loaded), std::nullopt);
  loaded->ForEachTable([](const auto& t) { EXPECT_EQ(t.count, 0); });
}

TEST(CircuitFile, WorkedExampleIsWrittenAndReadByteForByte) {
  auto c = NewCircuit();
  test::BuildWorkedExample(*c);
  const Bytes expected = test::WorkedExampleBytes();
  // 30 header bytes, then one power source (8), one power junction (12) and one text (32): 82.
  ASSERT_EQ(expected.size(), 82u);
  EXPECT_EQ(SerializeCircuit(*c), expected);

  auto loaded = NewCircuit();
  ASSERT_EQ(ParseCircuit(expected, *loaded), std::nullopt);
  EXPECT_EQ(loaded->powerSource.count, 1);
  EXPECT_EQ(loaded->powerJunction.count, 1);
  EXPECT_EQ(loaded->textLabel.count, 1);
  EXPECT_EQ(loaded->cylinder.count + loaded->valve.count + loaded->controlLine.count, 0);
  EXPECT_EQ(loaded->powerSource[1].x, 640.0f);
  EXPECT_EQ(loaded->powerJunction[1].x, 680.0f);
  EXPECT_EQ(loaded->powerJunction[1].y, 460.0f);
  const TextLabel& t = loaded->textLabel[1];
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(LabelText(t), "abc");
  // Writing the loaded circuit out again also covers the fields not compared one by one above.
  EXPECT_EQ(SerializeCircuit(*loaded), expected);
}

// Every byte of every record in use, padding and reserved bytes included,
// gets its own value; the few fields the loader checks keep their valid
// values. The file must carry all of it, in table order with the record
// sizes of the format, and loading must put it back unchanged while the
// slots above the counts keep what they held.
TEST(CircuitFile, EveryRecordByteSurvivesSaveAndLoad) {
  auto c = FullSample();
  const auto valid = FullSample();
  int t = 0;
  c->ForEachTable([&](auto& table) {
    for (int i = 1; i <= table.count; ++i) {
      // Records are filled as raw bytes because assigning fields would miss the padding. The
      // factor 7 is odd, so values do not repeat within 256 bytes, more than the longest record:
      // table 0, record 1 starts 14, 21, 28.
      auto* raw = reinterpret_cast<std::uint8_t*>(&table[i]);
      for (std::size_t k = 0; k < sizeof(table[i]); ++k)
        raw[k] = static_cast<std::uint8_t>(t * 41 + i * 13 + static_cast<int>(k) * 7 + 1);
    }
    ++t;
  });
  // Puts back the line fields the loader validates; with pattern values in them ParseCircuit would
  // refuse the file.
  auto keepChecked = [](CircuitLine& l, const CircuitLine& v) {
    l.vertexCount = v.vertexCount;
    for (int e = 1; e <= 2; ++e) {
      l.ends[e].kind = v.ends[e].kind;
      l.ends[e].index = v.ends[e].index;
      l.ends[e].point = v.ends[e].point;
    }
  };
  for (int i = 1; i <= c->powerLine.count; ++i) keepChecked(c->powerLine[i], valid->powerLine[i]);
  for (int i = 1; i <= c->controlLine.count; ++i)
    keepChecked(c->controlLine[i], valid->controlLine[i]);
  for (int i = 1; i <= c->valve.count; ++i) {
    c->valve[i].leftActuator = valid->valve[i].leftActuator;
    c->valve[i].rightActuator = valid->valve[i].rightActuator;
  }
  // Only record 1 is restored here and for the text. A second sequencer or text in the sample
  // would keep pattern values in its checked fields, so it would need the same treatment.
  c->sequencer[1].stepCount = valid->sequencer[1].stepCount;
  c->sequencer[1].currentStep = valid->sequencer[1].currentStep;
  c->textLabel[1].length = valid->textLabel[1].length;

  const Bytes file = SerializeCircuit(*c);

  // Where each record must sit, from the format's record sizes.
  constexpr std::size_t sizes[TableCount] = {32, 84, 12, 116, 116, 8, 44, 8, 12, 12, 48, 212, 32};
  // Running offset of the next expected record; the first one follows the 30-byte header.
  std::size_t at = 30;
  t = 0;
  c->ForEachTable([&](const auto& table) {
    EXPECT_EQ(file[2 * t] | (file[2 * t + 1] << 8), table.count) << "count of table " << t;
    for (int i = 1; i <= table.count; ++i) {
      // Compares the raw memory of the record with the file, so this holds only while the
      // in-memory layout matches the format, padding included.
      EXPECT_EQ(std::memcmp(file.data() + at, &table[i], sizes[t]), 0)
          << "table " << t << " record " << i;
      at += sizes[t];
    }
    ++t;
  });
  // The file ends with its last record: there is no trailer.
  EXPECT_EQ(file.size(), at);

  auto into = NewCircuit();
  into->ForEachTable([](auto& table) {
    // Fills the slot arrays but not the counts, which must stay zero. The pattern makes a write to
    // an unused slot visible in the comparison below.
    std::memset(static_cast<void*>(table.slot.data()), 0xA5, sizeof(table.slot));
  });
  auto before = std::make_unique<Circuit>(*into);
  ASSERT_EQ(ParseCircuit(file, *into), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*into), file);
  // The same table of `before` sits at the same offset inside the circuit.
  t = 0;
  into->ForEachTable([&](const auto& table) {
    // Records start at slot 1, so slots 0 to count are skipped. With 2 cylinders the comparison
    // starts at slot 3.
    const std::size_t inUse = static_cast<std::size_t>(table.count) + 1;
    const std::size_t rest = sizeof(table.slot) - inUse * sizeof(table.slot[0]);
    const auto* old = reinterpret_cast<const std::uint8_t*>(before.get());
    const auto* now = reinterpret_cast<const std::uint8_t*>(into.get());
    const std::size_t offset =
        static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(&table.slot[inUse]) - now);
    EXPECT_EQ(std::memcmp(old + offset, now + offset, rest), 0) << "stale slots of table " << t;
    ++t;
  });
}

TEST(CircuitFile, SaveWritesTheBytesAndLoadReadsThemBack) {
  TempDir dir;
  auto c = FullSample();
  c->valve[2].position = 2;  // a state reached in a run is kept
  c->cylinder[1].position = 9;
  ASSERT_EQ(SaveCircuitFile(dir.File("plan.vrn"), *c), std::nullopt);
  EXPECT_EQ(ReadBytes(dir.File("plan.vrn")), SerializeCircuit(*c));
  // The listing shows that saving leaves no temporary file beside the target.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"});

  auto loaded = NewCircuit();
  ASSERT_EQ(LoadCircuitFile(dir.File("plan.vrn"), *loaded), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*loaded), SerializeCircuit(*c));
  EXPECT_EQ(loaded->valve[2].position, 2);
  EXPECT_EQ(loaded->cylinder[1].position, 9);
}

TEST(CircuitFile, TruncatedFileIsRefusedAndLeavesTheCircuitAsItWas) {
  const Bytes example = test::WorkedExampleBytes();
  Bytes oneRecordMore = example;
  // Table 12 holds the texts. Two of them would need 82 + 32 = 114 bytes, but the file keeps its
  // 82.
  SetCount(oneRecordMore, 12, 2);  // announces a second text that is not there
  // The cuts fall at different stages: inside the last record (81 bytes), inside the header (29 of
  // 30), before any data, and in a file of full length whose counts ask for more.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"last byte missing", Bytes(example.begin(), example.end() - 1)},
      {"header cut", Bytes(example.begin(), example.begin() + 29)},
      {"empty file", Bytes()},
      {"counts announce more", oneRecordMore},
  };
  TempDir dir;
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    WriteBytes(dir.File("cut.vrn"), bytes);
    // Built anew for each case, so a change made by one failed load cannot carry over into the
    // next comparison.
    auto c = FullSample();
    const auto before = std::make_unique<Circuit>(*c);
    EXPECT_EQ(LoadCircuitFile(dir.File("cut.vrn"), *c), "Lecture au-delà de la fin de fichier");
    EXPECT_TRUE(SameCircuit(*c, *before));
  }
}

TEST(CircuitFile, FilesThatCannotBeReadLeaveTheCircuitAsItWas) {
  TempDir dir;
  // The 300-character name is longer than the 255 bytes Linux file systems commonly allow, so
  // opening it fails because of the name and not because the file is absent.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {dir.File("absent.vrn"), "Fichier introuvable"},
      {dir.path(), "Nom de fichier incorrect"},  // a folder
      {dir.File(std::string(300, 'n')), "Nom de fichier incorrect"},
  };
  for (const auto& [path, text] : cases) {
    SCOPED_TRACE(path);
    auto c = FullSample();
    const auto before = std::make_unique<Circuit>(*c);
    EXPECT_EQ(LoadCircuitFile(path, *c), text);
    EXPECT_TRUE(SameCircuit(*c, *before));
  }
}

// One damaged file per check: each is refused with a message naming the
// fault, and the circuit being replaced stays as it was.
TEST(CircuitFile, DamagedFilesAreRefusedWithoutChange) {
  // A case changes either the circuit before it is serialized or the bytes afterwards; the unused
  // hook is null. Counts are changed in the bytes because a count in the circuit also decides how
  // many records are written. The hooks are plain function pointers, so the lambdas cannot capture
  // anything. The message leaves out the prefix common to all cases.
  struct Case {
    const char* what;
    void (*damage)(Circuit&);
    void (*damageBytes)(Bytes&);
    const char* message;
  };
  // The component names and totals in the messages follow from what BuildFullSample connects and
  // creates, so a change to that fixture can require new texts here.
  const Case cases[] = {
      {"negative count", nullptr, [](Bytes& b) { SetCount(b, 4, -1); },
       "nombre de lignes de commande négatif (-1)"},
      {"negative count before a vowel", nullptr, [](Bytes& b) { SetCount(b, 2, -1); },
       "nombre d'actionneurs négatif (-1)"},
      {"negative count before an accent", nullptr, [](Bytes& b) { SetCount(b, 6, -2); },
       "nombre d'éléments de commande négatif (-2)"},
      {"count above capacity", nullptr,
       [](Bytes& b) {
         // The sample has one sequencer, so five more records of 212 bytes bring the length up to
         // the announced six. Without them the file would also be too short, and the end-of-file
         // message could hide the capacity check.
         SetCount(b, 11, 6);  // sequencers, with the data to match
         b.insert(b.end(), 5 * 212, 0);
       },
       "6 séquenceurs (5 au plus)"},
      {"end kind of a line", [](Circuit& c) { c.controlLine[2].ends[2].kind = pick::PowerLine; },
       nullptr, "ligne de commande 2, extrémité 2 : type de composant 5 inconnu"},
      {"end kind of the clock", [](Circuit& c) { c.powerLine[4].ends[1].kind = pick::Clock; },
       nullptr, "ligne de puissance 4, extrémité 1 : type de composant 14 inconnu"},
      {"end kind of a text", [](Circuit& c) { c.controlLine[1].ends[1].kind = pick::TextLabel; },
       nullptr, "ligne de commande 1, extrémité 1 : type de composant 17 inconnu"},
      {"end kind out of range", [](Circuit& c) { c.powerLine[1].ends[2].kind = 200; }, nullptr,
       "ligne de puissance 1, extrémité 2 : type de composant 200 inconnu"},
      {"end index above count", [](Circuit& c) { c.powerLine[1].ends[1].index = 3; }, nullptr,
       "ligne de puissance 1, extrémité 1 : vérin 3 introuvable (2 en tout)"},
      {"end index zero", [](Circuit& c) { c.controlLine[3].ends[2].index = 0; }, nullptr,
       "ligne de commande 3, extrémité 2 : mémoire 0 introuvable (1 en tout)"},
      {"end index negative", [](Circuit& c) { c.powerLine[3].ends[1].index = -2; }, nullptr,
       "ligne de puissance 3, extrémité 1 : alimentation de puissance -2 introuvable (1 en tout)"},
      {"cylinder point 3", [](Circuit& c) { c.powerLine[1].ends[1].point = 3; }, nullptr,
       "ligne de puissance 1, extrémité 1 : point 3 invalide (vérin : points 1 à 2)"},
      {"cylinder point 0", [](Circuit& c) { c.powerLine[2].ends[1].point = 0; }, nullptr,
       "ligne de puissance 2, extrémité 1 : point 0 invalide (vérin : points 1 à 2)"},
      {"valve point 6", [](Circuit& c) { c.powerLine[1].ends[2].point = 6; }, nullptr,
       "ligne de puissance 1, extrémité 2 : point 6 invalide (distributeur : points -1 à 5)"},
      {"valve point -2", [](Circuit& c) { c.controlLine[2].ends[2].point = -2; }, nullptr,
       "ligne de commande 2, extrémité 2 : point -2 invalide (distributeur : points -1 à 5)"},
      {"supply point 1", [](Circuit& c) { c.powerLine[3].ends[1].point = 1; }, nullptr,
       "ligne de puissance 3, extrémité 1 : point 1 invalide (alimentation de puissance : point "
       "0)"},
      {"junction point -1", [](Circuit& c) { c.controlLine[3].ends[1].point = -1; }, nullptr,
       "ligne de commande 3, extrémité 1 : point -1 invalide (carrefour de commande : point 0)"},
      {"element point 4", [](Circuit& c) { c.controlLine[2].ends[1].point = 4; }, nullptr,
       "ligne de commande 2, extrémité 1 : point 4 invalide (élément de commande : points 1 à 3)"},
      {"memory point 5", [](Circuit& c) { c.controlLine[4].ends[1].point = 5; }, nullptr,
       "ligne de commande 4, extrémité 1 : point 5 invalide (mémoire : points 1 à 4)"},
      {"sequencer point 23", [](Circuit& c) { c.controlLine[5].ends[1].point = 23; }, nullptr,
       "ligne de commande 5, extrémité 1 : point 23 invalide (séquenceur : points 1 à 22)"},
      {"left actuator zero", [](Circuit& c) { c.valve[1].leftActuator = 0; }, nullptr,
       "distributeur 1 : actionneur gauche 0 introuvable (4 en tout)"},
      {"right actuator above count", [](Circuit& c) { c.valve[2].rightActuator = 5; }, nullptr,
       "distributeur 2 : actionneur droit 5 introuvable (4 en tout)"},
      {"one step", [](Circuit& c) { c.sequencer[1].stepCount = 1; }, nullptr,
       "séquenceur 1 : 1 étapes (2 à 8)"},
      {"nine steps", [](Circuit& c) { c.sequencer[1].stepCount = 9; }, nullptr,
       "séquenceur 1 : 9 étapes (2 à 8)"},
      {"current step above step count", [](Circuit& c) { c.sequencer[1].currentStep = 4; }, nullptr,
       "séquenceur 1 : étape courante 4 au-delà des 3 étapes"},
      {"twelve vertices", [](Circuit& c) { c.powerLine[4].vertexCount = 12; }, nullptr,
       "ligne de puissance 4 : 12 sommets (11 au plus)"},
      {"negative vertex count", [](Circuit& c) { c.controlLine[1].vertexCount = -1; }, nullptr,
       "ligne de commande 1 : -1 sommets (11 au plus)"},
      {"text of 17 characters", [](Circuit& c) { c.textLabel[1].length = 17; }, nullptr,
       "texte 1 : longueur 17 (16 au plus)"},
  };
  TempDir dir;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto damaged = FullSample();
    if (k.damage) k.damage(*damaged);
    // Relies on SerializeCircuit writing invalid values as they stand, without checking them.
    Bytes bytes = SerializeCircuit(*damaged);
    if (k.damageBytes) k.damageBytes(bytes);
    WriteBytes(dir.File("bad.vrn"), bytes);

    // The target holds the worked example, which differs from the damaged file's content, so even
    // a partial load would show up in the comparison.
    auto c = NewCircuit();
    test::BuildWorkedExample(*c);
    const auto before = std::make_unique<Circuit>(*c);
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    EXPECT_EQ(LoadCircuitFile(dir.File("bad.vrn"), *c),
              std::string("Fichier de circuit invalide : ") + k.message);
    EXPECT_TRUE(SameCircuit(*c, *before));
  }
}

// Values that cannot lead outside a table or record load as they are, and
// the boundaries of each check are accepted.
TEST(CircuitFile, UncheckedValuesAndBoundariesLoadAsTheyAre) {
  struct Case {
    const char* what;
    void (*change)(Circuit&);
  };
  // The last case fills three tables to the brim: 30 cylinders, 70 actuators and 200 control lines
  // must still load, the counterpart of the refused sixth sequencer above.
  const Case cases[] = {
      {"free end with any index and point",
       [](Circuit& c) {
         // An end of kind pick::None refers to no record, so values such as -300 and 99 are not
         // checked against any table.
         c.powerLine[4].ends[2] = LineEnd{pick::None, 0x5A, -300, 99};
       }},
      {"no vertex", [](Circuit& c) { c.controlLine[1].vertexCount = 0; }},
      {"eleven vertices", [](Circuit& c) { c.controlLine[1].vertexCount = 11; }},
      {"empty text", [](Circuit& c) { c.textLabel[1].length = 0; }},
      {"two steps, the last active",
       [](Circuit& c) {
         // Two is the smallest step count accepted, and the current step may equal it; the refusal
         // test above has step 4 of 3.
         c.sequencer[1].stepCount = 2;
         c.sequencer[1].currentStep = 2;
       }},
      {"eight steps, none active",
       [](Circuit& c) {
         // Eight is the largest step count accepted, and a current step of 0 is valid.
         c.sequencer[1].stepCount = 8;
         c.sequencer[1].currentStep = 0;
       }},
      {"odd kinds, types, positions and states",
       [](Circuit& c) {
         // None of these fields is checked on loading. The same 200 that is refused as the kind of
         // a line end passes here as the kind of a cylinder.
         c.cylinder[1].kind = 200;
         c.cylinder[1].position = -5;
         c.valve[1].valveType = 99;
         c.valve[1].position = 7;
         c.valveActuator[1].kind = 77;
         c.controlElement[1].kind = 250;
         c.controlJunction[1].state = 9;
         c.textLabel[1].size = -3;
       }},
      {"coordinates that are not numbers",
       [](Circuit& c) {
         // NaN never compares equal to itself, so this case depends on the comparison below being
         // made on bytes, not on floats.
         c.powerSource[1].x = std::nanf("");
         c.memory[1].pointY[2] = -INFINITY;
       }},
      {"full tables",
       [](Circuit& c) {
         while (c.cylinder.count < 30) AddCylinder(c, cylinderkind::DoubleActing, 5, 5);
         while (c.valveActuator.count < 70) AddValveActuator(c, actuatorkind::Spring, 1, 1);
         while (c.controlLine.count < 200) c.controlLine.Append() = c.controlLine[1];
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    auto c = FullSample();
    k.change(*c);
    const Bytes bytes = SerializeCircuit(*c);
    auto loaded = NewCircuit();
    EXPECT_EQ(ParseCircuit(bytes, *loaded), std::nullopt);
    EXPECT_EQ(SerializeCircuit(*loaded), bytes);
  }
}

TEST(CircuitFile, TrailingBytesAndSpareWordsAreIgnoredAndSpareWordsSavedAsZero) {
  auto c = FullSample();
  const Bytes clean = SerializeCircuit(*c);
  Bytes file = clean;
  // The 13 counts take bytes 0 to 25, which leaves 26 to 29 for the two spare words.
  for (std::size_t i : {26, 27, 28, 29}) file[i] = 0xC3;
  file.insert(file.end(), 5000, 0xEE);

  TempDir dir;
  WriteBytes(dir.File("long.vrn"), file);
  auto loaded = NewCircuit();
  ASSERT_EQ(LoadCircuitFile(dir.File("long.vrn"), *loaded), std::nullopt);
  // Equality with the clean bytes shows both effects at once: the spare words come back as zero
  // and the 5000 extra bytes are gone.
  EXPECT_EQ(SerializeCircuit(*loaded), clean);
}

TEST(CircuitFile, EveryTableFullAndTheLargestBlockIsTheLongestFile) {
  auto c = FullSample();
  c->ForEachTable([](auto& table) {
    while (table.count < table.capacity) table.Append() = table[1];
  });
  EXPECT_EQ(SerializeCircuit(*c).size() + MaxExtensionBlockSize, MaxCircuitFileSize());
  EXPECT_EQ(TooLargeCircuitFileText(),
            "Fichier de circuit invalide : plus de 1097366 octets (1097366 au plus)");
}

}  // namespace
}  // namespace vorn
