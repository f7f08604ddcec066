// Copy and paste of a selection: the copy as a circuit and as JSON text, and
// its paste appended, shifted, renumbered and renamed.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "commands/clipboard_text.h"
#include "edit/clipboard_copy.h"
#include "model/circuit_file.h"
#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {
namespace {

std::unique_ptr<Circuit> Example02() {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_EQ(LoadCircuitFile(VORN_EXAMPLES "/02_commande_pilotee.vrn", *c), std::nullopt);
  return c;
}

// Example 02 with names on its parts, so that the paste has names to change.
std::unique_ptr<Circuit> NamedExample02() {
  auto c = Example02();
  EXPECT_EQ(SetPartName(*c, table::Cylinder, 1, "1A"), std::nullopt);
  EXPECT_EQ(SetPartName(*c, table::Valve, 1, "1V1"), std::nullopt);
  EXPECT_EQ(SetPartName(*c, table::ControlElement, 1, "S1"), std::nullopt);
  EXPECT_EQ(SetPartName(*c, table::ControlElement, 2, "S2"), std::nullopt);
  return c;
}

// The cylinder, the valve and the two buttons, with the supplies or without.
Selection CylinderValveButtons(bool withSupplies) {
  Selection s;
  s.Add({pick::Cylinder, 1});
  s.Add({pick::Valve, 1});
  s.Add({pick::ControlElement, 2});
  s.Add({pick::ControlElement, 1});
  if (withSupplies) {
    s.Add({pick::PowerSource, 1});
    s.Add({pick::ControlSource, 1});
  }
  return s;
}

Circuit CopyOfAll(const Circuit& c) {
  return CopyOfSelection(c, CylinderValveButtons(true));
}

template <class T>
void ExpectShifted(const T& pasted, const T& original, float dx, float dy) {
  ASSERT_EQ(pasted.count, original.count);
  for (int i = 1; i <= original.count; ++i) {
    auto moved = original[i];
    moved.x += dx;
    moved.y += dy;
    if constexpr (HasPointArrays<typename T::RecordType>)
      for (int k = moved.pointX.first; k <= moved.pointX.last; ++k)
        moved.pointX[k] += dx, moved.pointY[k] += dy;
    EXPECT_EQ(std::memcmp(&pasted[i], &moved, sizeof moved), 0) << Tables[T::id].name << " " << i;
  }
}

// Example 02 holds one part of each kind selected, 3 power lines (supply to
// valve, valve to cylinder twice) and 4 control lines (supply to each button,
// each button to a pilot): the supplies bring the lines from them.
TEST(Clipboard, CopyTakesTheLinesBetweenSelectedParts) {
  const auto c = NamedExample02();
  ASSERT_EQ(c->powerLine.count, 3);
  ASSERT_EQ(c->controlLine.count, 4);
  struct Case {
    bool withSupplies;
    int powerLines;
    int controlLines;
  };
  for (const Case k : {Case{true, 3, 4}, Case{false, 2, 2}}) {
    const Circuit copy = CopyOfSelection(*c, CylinderValveButtons(k.withSupplies));
    EXPECT_EQ(copy.powerLine.count, k.powerLines) << k.withSupplies;
    EXPECT_EQ(copy.controlLine.count, k.controlLines) << k.withSupplies;
    EXPECT_EQ(copy.valveActuator.count, 2);
    EXPECT_EQ(copy.controlElement.count, 2);
    EXPECT_EQ(copy.powerSource.count, k.withSupplies ? 1 : 0);
    EXPECT_EQ(PartNameOf(copy, table::ControlElement, 2), "S2");
    // Every end of a copied line is on a record of the copy.
    auto endsInCopy = [&](const auto& lines) {
      for (int i = 1; i <= lines.count; ++i)
        for (int e = 1; e <= 2; ++e) {
          const LineEnd& end = lines[i].ends[e];
          VisitTable(copy, end.kind, [&](const auto& table) {
            EXPECT_GE(end.index, 1);
            EXPECT_LE(end.index, table.count);
          });
        }
    };
    endsInCopy(copy.powerLine);
    endsInCopy(copy.controlLine);
  }
}

TEST(Clipboard, PasteOfExample02GivesItsRecordsShiftedRenumberedAndRenamed) {
  auto original = NamedExample02();
  const Circuit copy = CopyOfAll(*original);

  // The JSON text gives the same copy back.
  auto back = std::make_unique<Circuit>();
  ResetCircuit(*back);
  ASSERT_EQ(CopyFromText(CopyAsText(copy), *back), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*back), SerializeCircuit(copy));

  auto c = NamedExample02();
  const auto counts = CircuitCounts(*c);
  Selection pasted;
  ASSERT_EQ(PasteCopy(*c, *back, 100, -40, &pasted), std::nullopt);

  // Every record of each copied table was selected: the paste is the
  // original's records behind them, shifted, each end's index moved by the
  // count of its table.
  auto rest = [&](const auto& table) {
    auto tail = table;
    tail.count = static_cast<std::int16_t>(table.count - counts[TableId<decltype(table)>]);
    for (int i = 1; i <= tail.count; ++i) tail[i] = table[counts[TableId<decltype(table)>] + i];
    return tail;
  };
  ExpectShifted(rest(c->cylinder), original->cylinder, 100, -40);
  ExpectShifted(rest(c->controlElement), original->controlElement, 100, -40);
  ExpectShifted(rest(c->powerSource), original->powerSource, 100, -40);
  ExpectShifted(rest(c->controlSource), original->controlSource, 100, -40);
  auto valves = rest(c->valve);
  auto expectedValves = original->valve;
  expectedValves[1].leftActuator = static_cast<std::int16_t>(expectedValves[1].leftActuator + 2);
  expectedValves[1].rightActuator = static_cast<std::int16_t>(expectedValves[1].rightActuator + 2);
  ExpectShifted(valves, expectedValves, 100, -40);
  ExpectShifted(rest(c->valveActuator), original->valveActuator, 100, -40);
  auto expectLinesShifted = [&](const auto& lines, const auto& originals) {
    ASSERT_EQ(lines.count, 2 * originals.count);
    for (int i = 1; i <= originals.count; ++i) {
      const CircuitLine& o = originals[i];
      const CircuitLine& p = lines[originals.count + i];
      EXPECT_EQ(p.vertexCount, o.vertexCount);
      for (int v = 1; v <= o.vertexCount; ++v) {
        EXPECT_EQ(p.vertexX[v], o.vertexX[v] + 100);
        EXPECT_EQ(p.vertexY[v], o.vertexY[v] - 40);
      }
      for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ(p.ends[e].kind, o.ends[e].kind);
        EXPECT_EQ(p.ends[e].point, o.ends[e].point);
        EXPECT_EQ(p.ends[e].index, o.ends[e].index + counts[*TableOfKind(o.ends[e].kind)]);
      }
    }
  };
  expectLinesShifted(c->powerLine, original->powerLine);
  expectLinesShifted(c->controlLine, original->controlLine);
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 2), "1A_2");
  EXPECT_EQ(PartNameOf(*c, table::Valve, 2), "1V1_2");
  EXPECT_EQ(PartNameOf(*c, table::ControlElement, 3), "S1_2");
  EXPECT_EQ(PartNameOf(*c, table::ControlElement, 4), "S2_2");
  EXPECT_EQ(PartNameOf(*c, table::PowerSource, 2), "");
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 1), "1A");
  EXPECT_EQ(pasted.parts.size(), 6u + 7u);  // the parts and the lines
  EXPECT_TRUE(pasted.Contains({pick::Cylinder, 2}));
  EXPECT_FALSE(pasted.Contains({pick::Cylinder, 1}));

  // A second paste counts on.
  ASSERT_EQ(PasteCopy(*c, *back, 200, 0), std::nullopt);
  EXPECT_EQ(PartNameOf(*c, table::Cylinder, 3), "1A_3");
}

TEST(Clipboard, ANameIsGivenTheNextFreeSuffixWithinSixteenCharacters) {
  struct Case {
    std::vector<const char*> taken;
    const char* pasted;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "a0", "a0"},
      {{"a0"}, "a0", "a0_2"},
      {{"a0", "a0_2"}, "a0", "a0_3"},
      {{"a0_2"}, "a0_2", "a0_3"},
      {{"abcdefghijklmnop"}, "abcdefghijklmnop", "abcdefghijklmn_2"},
  };
  for (const Case& k : cases) {
    auto c = std::make_unique<Circuit>();
    ResetCircuit(*c);
    for (const char* name : k.taken) {
      c->powerSource.Append() = {10, 10};
      ASSERT_EQ(SetPartName(*c, table::PowerSource, c->powerSource.count, name), std::nullopt);
    }
    auto copy = std::make_unique<Circuit>();
    ResetCircuit(*copy);
    copy->controlSource.Append() = {20, 20};
    ASSERT_EQ(SetPartName(*copy, table::ControlSource, 1, k.pasted), std::nullopt);
    ASSERT_EQ(PasteCopy(*c, *copy, 0, 0), std::nullopt);
    EXPECT_EQ(PartNameOf(*c, table::ControlSource, 1), k.expected) << k.pasted;
  }
}

TEST(Clipboard, APasteThatDoesNotFitIsRefusedAndChangesNothing) {
  const Circuit copy = CopyOfAll(*Example02());
  struct Case {
    const char* what;
    int fill;  // cylinders in the circuit before the paste
    double dx;
  };
  const Case cases[] = {
      {"full cylinder table", limit::Cylinders, 0},
      {"out of the coordinates", 1, 40000},
      {"out on the left", 1, -70000},
  };
  for (const Case& k : cases) {
    auto c = Example02();
    while (c->cylinder.count < k.fill) c->cylinder.Append() = c->cylinder[1];
    const auto before = SerializeCircuit(*c);
    const std::optional<std::string> refusal = PasteCopy(*c, copy, k.dx, 0);
    ASSERT_TRUE(refusal.has_value()) << k.what;
    EXPECT_EQ(refusal->rfind("Collage impossible", 0), 0u) << *refusal;
    EXPECT_EQ(SerializeCircuit(*c), before) << k.what;
  }
  // One cylinder short of the limit still takes the copy's.
  auto c = Example02();
  while (c->cylinder.count < limit::Cylinders - 1) c->cylinder.Append() = c->cylinder[1];
  EXPECT_EQ(PasteCopy(*c, copy, 0, 0), std::nullopt);
}

TEST(Clipboard, TextThatIsNotACircuitIsRefusedInFrench) {
  auto copy = std::make_unique<Circuit>();
  ResetCircuit(*copy);
  copy->powerSource.Append() = {1, 2};
  const auto before = SerializeCircuit(*copy);
  for (const char* text : {"a0 et a1", "{\"cylinder\": 3}", ""}) {
    const std::optional<std::string> refusal = CopyFromText(text, *copy);
    ASSERT_TRUE(refusal.has_value()) << text;
    EXPECT_FALSE(refusal->empty());
    EXPECT_EQ(SerializeCircuit(*copy), before);
  }
}

}  // namespace
}  // namespace vorn
