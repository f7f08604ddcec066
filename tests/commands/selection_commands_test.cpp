// Selecting parts of a lesson while no tool runs, and deleting or moving the
// selection as one change, against the same edits made part by part.
#include "commands/selection_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/commands_fixture.h"
#include "commands/history_commands.h"
#include "edit/erase.h"
#include "edit/move.h"
#include "edit/pick.h"
#include "edit/selection_ops.h"
#include "model/circuit_file.h"
#include "model/table_info.h"

namespace vorn {
namespace {

bool SameBytes(const Circuit& a, const Circuit& b) {
  return std::memcmp(&a, &b, sizeof(Circuit)) == 0;
}

// Where part `p` is, and the index of the record of its kind at that place.
std::pair<float, float> OriginOf(const Circuit& c, SelectedPart p) {
  std::pair<float, float> at{};
  VisitTable(c, p.kind, [&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    if constexpr (!std::is_same_v<Record, CircuitLine>) at = {table[p.index].x, table[p.index].y};
  });
  return at;
}
std::optional<std::int16_t> IndexAt(const Circuit& c, std::uint8_t kind,
                                    std::pair<float, float> at) {
  std::optional<std::int16_t> found;
  VisitTable(c, kind, [&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    if constexpr (!std::is_same_v<Record, CircuitLine>)
      for (int i = 1; i <= table.count && !found; ++i)
        if (table[i].x == at.first && table[i].y == at.second) found = static_cast<std::int16_t>(i);
  });
  return found;
}

bool IsLine(SelectedPart p) {
  return p.kind == pick::PowerLine || p.kind == pick::ControlLine;
}

class SelectionCommandsTest : public test::CommandsTest {
 protected:
  void Load(const std::string& name) {
    ASSERT_FALSE(LoadCircuitFile(std::string(VORN_EXAMPLES) + "/" + name, ws.circuit));
    ws.history.Start(ws.circuit);
  }
  // The left half of the drawing, at the workspace's zoom.
  Selection LeftHalf() {
    Selection s;
    SelectInBand(ws, s, {0, 0},
                 {static_cast<int>(DrawingWidth / 2 * ws.draw.ZoomFactor),
                  static_cast<int>(DrawingHeight * ws.draw.ZoomFactor)});
    return s;
  }
};

TEST_F(SelectionCommandsTest, BandTakesExactlyThePartsInsideIt) {
  Load("06_sequenceur.vrn");
  for (const float zoom : {1.0F, 1.5F}) {
    ws.draw.ZoomFactor = zoom;
    const Selection s = LeftHalf();
    ASSERT_FALSE(s.Empty());
    int components = 0;
    for (SelectedPart p : s.parts) {
      if (IsLine(p)) continue;
      ++components;
      const std::optional<Band> box = PartBox(ws.circuit, p);
      ASSERT_TRUE(box);
      EXPECT_LE(box->x2, DrawingWidth / 2.0F + 1) << int(p.kind) << " " << p.index;
    }
    EXPECT_GT(components, 0);
    // Everything the band left out reaches beyond it.
    Selection all;
    SelectAll(ws, all);
    EXPECT_GT(all.parts.size(), s.parts.size());
    for (SelectedPart p : all.parts) {
      if (IsLine(p) || s.Contains(p)) continue;
      EXPECT_GT(PartBox(ws.circuit, p)->x2, DrawingWidth / 2.0F - 1);
    }
  }
}

TEST_F(SelectionCommandsTest, ClickSelectsOnePartShiftTogglesEmptyPlaceClears) {
  Load("01_simple_effet.vrn");
  Selection all;
  SelectAll(ws, all);
  std::vector<SelectedPart> components;
  for (SelectedPart p : all.parts)
    if (!IsLine(p)) components.push_back(p);
  ASSERT_GE(components.size(), 2U);
  // A pixel a click hits `p` at, found as the pick finds it.
  auto pixelOf = [&](SelectedPart p) {
    const Band box = *PartBox(ws.circuit, p);
    const float zoom = ws.draw.ZoomFactor;
    for (int y = static_cast<int>(box.y1 * zoom); y <= static_cast<int>(box.y2 * zoom); ++y)
      for (int x = static_cast<int>(box.x1 * zoom); x <= static_cast<int>(box.x2 * zoom); ++x)
        if (const std::optional<PickResult> hit = PartAt(ws, x, y);
            hit && hit->kind == p.kind && hit->index == p.index)
          return Pixel{x, y};
    ADD_FAILURE() << "no pixel hits " << int(p.kind) << " " << p.index;
    return Pixel{0, 0};
  };
  Selection s;
  const std::optional<SelectedPart> first = ClickSelect(ws, s, pixelOf(components[0]), false);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, components[0]);
  EXPECT_EQ(s.parts, std::vector<SelectedPart>{*first});
  const std::optional<SelectedPart> second = ClickSelect(ws, s, pixelOf(components[1]), true);
  ASSERT_TRUE(second);
  EXPECT_EQ(s.parts, (std::vector<SelectedPart>{*first, *second}));
  ClickSelect(ws, s, pixelOf(components[1]), true);
  EXPECT_EQ(s.parts, std::vector<SelectedPart>{*first});
  // A click far from every part.
  EXPECT_FALSE(ClickSelect(ws, s, {DrawingWidth - 1, 1}, true));
  EXPECT_EQ(s.parts.size(), 1U);
  EXPECT_FALSE(ClickSelect(ws, s, {DrawingWidth - 1, 1}, false));
  EXPECT_TRUE(s.Empty());
}

TEST_F(SelectionCommandsTest, DeleteEqualsErasingEachPartAndUndoRestoresEveryByte) {
  Load("06_sequenceur.vrn");
  const Circuit original = ws.circuit;
  Selection s = LeftHalf();
  ASSERT_FALSE(s.Empty());

  // The same parts erased one at a time, found again by where they are.
  Circuit oneByOne = original;
  for (SelectedPart p : s.parts) {
    if (IsLine(p)) continue;
    const std::optional<std::int16_t> now = IndexAt(oneByOne, p.kind, OriginOf(original, p));
    ASSERT_TRUE(now);
    EraseComponent(oneByOne, p.kind, *now);
  }

  DeleteSelected(ws, s);
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(ws.app.ToolActive);
  EXPECT_TRUE(SameRecords(ws.circuit, oneByOne));
  EXPECT_EQ(ws.history.UndoableSteps(), 1);
  UndoChange(ws);
  EXPECT_TRUE(SameBytes(ws.circuit, original));
}

TEST_F(SelectionCommandsTest, NudgesMoveAsDeplacerAndRefusalChangesNothing) {
  Load("06_sequenceur.vrn");
  const Circuit original = ws.circuit;
  const Selection s = LeftHalf();

  Circuit oneByOne = original;
  for (const float step : {NudgeStep, BigNudgeStep}) {
    for (SelectedPart p : s.parts) {
      if (IsLine(p)) continue;
      const auto [x, y] = OriginOf(oneByOne, p);
      MovePart(oneByOne, p.kind, p.index, x + step, y);
    }
    EXPECT_TRUE(MoveSelected(ws, s, step, 0));
  }
  EXPECT_TRUE(SameRecords(ws.circuit, oneByOne));
  EXPECT_EQ(ws.history.UndoableSteps(), 2);

  const Circuit before = ws.circuit;
  EXPECT_FALSE(MoveSelected(ws, s, -static_cast<float>(DrawingWidth), 0));
  ASSERT_EQ(host.messages.size(), 1U);
  EXPECT_NE(host.messages[0].text.find("impossible"), std::string::npos);
  EXPECT_TRUE(SameBytes(ws.circuit, before));
  EXPECT_EQ(ws.history.UndoableSteps(), 2);

  UndoChange(ws);
  UndoChange(ws);
  EXPECT_TRUE(SameBytes(ws.circuit, original));
}

}  // namespace
}  // namespace vorn
