// Copy and paste of a selection: the copy as a circuit and as JSON text, and
// its paste appended, shifted, renumbered and renamed.
#include <gtest/gtest.h>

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

// The cylinder, the valves and the buttons, with their supplies: every line
// between them comes along.
Selection CylinderValveButtons(const Circuit& c) {
  Selection s;
  s.Add({pick::Cylinder, 1});
  for (int i = 1; i <= c.valve.count; ++i) s.Add({pick::Valve, static_cast<std::int16_t>(i)});
  for (int i = 1; i <= c.controlElement.count; ++i)
    s.Add({pick::ControlElement, static_cast<std::int16_t>(i)});
  for (int i = 1; i <= c.powerSource.count; ++i)
    s.Add({pick::PowerSource, static_cast<std::int16_t>(i)});
  for (int i = 1; i <= c.controlSource.count; ++i)
    s.Add({pick::ControlSource, static_cast<std::int16_t>(i)});
  return s;
}

TEST(Clipboard, PasteOfExample02GivesItsRecordsShiftedRenumberedAndRenamed) {
  auto original = Example02();
  ASSERT_EQ(original->cylinder.count, 1);
  ASSERT_GT(original->controlLine.count + original->powerLine.count, 0);
  const Circuit copy = CopyOfSelection(*original, CylinderValveButtons(*original));
  EXPECT_EQ(copy.valve.count, original->valve.count);
  EXPECT_EQ(copy.valveActuator.count, 2 * original->valve.count);

  // The JSON text gives the same copy back.
  auto back = std::make_unique<Circuit>();
  ResetCircuit(*back);
  ASSERT_EQ(CopyFromText(CopyAsText(copy), *back), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*back), SerializeCircuit(copy));

  auto c = Example02();
  const auto counts = CircuitCounts(*c);
  Selection pasted;
  ASSERT_EQ(PasteCopy(*c, *back, 100, -40, &pasted), std::nullopt);
  EXPECT_EQ(c->cylinder.count, 2);
  EXPECT_EQ(c->cylinder[2].x, original->cylinder[1].x + 100);
  EXPECT_EQ(c->cylinder[2].pointY[1], original->cylinder[1].pointY[1] - 40);
  EXPECT_EQ(c->cylinder[2].kind, original->cylinder[1].kind);
  EXPECT_TRUE(pasted.Contains({pick::Cylinder, 2}));
  EXPECT_FALSE(pasted.Contains({pick::Cylinder, 1}));
  for (int v = 1; v <= original->valve.count; ++v) {
    const Valve& o = original->valve[v];
    const Valve& p = c->valve[counts[table::Valve] + v];
    EXPECT_EQ(p.pointX[-1], o.pointX[-1] + 100);
    EXPECT_EQ(p.valveType, o.valveType);
    EXPECT_EQ(c->valveActuator[p.leftActuator].kind, original->valveActuator[o.leftActuator].kind);
    EXPECT_EQ(c->valveActuator[p.rightActuator].x,
              original->valveActuator[o.rightActuator].x + 100);
    EXPECT_GT(p.leftActuator, counts[table::ValveActuator]);
  }
  // Every line copied is the original's, its ends on the pasted records.
  for (int l = counts[table::ControlLine] + 1; l <= c->controlLine.count; ++l)
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = c->controlLine[l].ends[e];
      if (end.kind == pick::None) continue;
      EXPECT_TRUE(pasted.Contains({end.kind, end.index})) << l << " " << e;
    }
  EXPECT_EQ(c->controlLine.count - counts[table::ControlLine], copy.controlLine.count);
  EXPECT_EQ(c->powerLine.count - counts[table::PowerLine], copy.powerLine.count);
  // Names already taken get "_2".
  for (int i = 1; i <= original->controlElement.count; ++i) {
    const std::string name(PartNameOf(*original, table::ControlElement, i));
    const std::string expected = name.empty() ? "" : name + "_2";
    EXPECT_EQ(PartNameOf(*c, table::ControlElement, counts[table::ControlElement] + i), expected);
  }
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
  auto original = Example02();
  const Circuit copy = CopyOfSelection(*original, CylinderValveButtons(*original));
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
