#include "edit/selection_ops.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "edit/erase.h"
#include "edit/move.h"
#include "model/circuit_file.h"
#include "model/table_info.h"

namespace vorn {
namespace {

std::unique_ptr<Circuit> Lesson05() {
  auto c = std::make_unique<Circuit>();
  const auto error = LoadCircuitFile(std::string(VORN_EXAMPLES) + "/05_va_et_vient.vrn", *c);
  EXPECT_FALSE(error) << *error;
  return c;
}

// The right half of the lesson: its two limit switches, their supplies,
// their labels, and the two lines from a supply to a switch.
constexpr Band RightHalf{330, 0, 797, 551};

TEST(SelectionOpsTest, BandOverHalfALessonTakesExactlyThePartsInside) {
  const auto c = Lesson05();
  const Selection s = PartsInBand(*c, RightHalf);
  const std::vector<SelectedPart> expected{{pick::ControlElement, 2}, {pick::ControlElement, 3},
                                           {pick::ControlSource, 1},  {pick::ControlSource, 2},
                                           {pick::TextLabel, 3},      {pick::TextLabel, 4},
                                           {pick::ControlLine, 1},    {pick::ControlLine, 4}};
  std::vector<SelectedPart> got = s.parts;
  EXPECT_EQ(got.size(), expected.size());
  for (SelectedPart p : expected) EXPECT_TRUE(s.Contains(p)) << int{p.kind} << " " << p.index;
}

// Corners in either order; a part straddling the band's edge stays out.
TEST(SelectionOpsTest, BandCornersInAnyOrderAndStraddlingPartsStayOut) {
  const auto c = Lesson05();
  EXPECT_EQ(PartsInBand(*c, {797, 551, 330, 0}).parts, PartsInBand(*c, RightHalf).parts);
  // The supply at (350, 235) reaches PartMargin beyond its origin.
  const Selection tight = PartsInBand(*c, {345, 0, 797, 551});
  EXPECT_FALSE(tight.Contains({pick::ControlSource, 1}));
  EXPECT_TRUE(tight.Contains({pick::ControlSource, 2}));
  EXPECT_TRUE(PartsInBand(*c, {0, 0, 5, 5}).Empty());
}

struct DeleteCase {
  const char* name;
  Band band;
};

class DeleteSelectionTest : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteSelectionTest, EqualsErasingThePartsOneByOne) {
  const auto c = Lesson05();
  const Selection s = PartsInBand(*c, GetParam().band);
  ASSERT_FALSE(s.Empty());
  auto byOne = std::make_unique<Circuit>(*c);
  // One by one as a user would click them, each index read on the circuit
  // as it is then: the lines, then each table from its last record.
  std::vector<SelectedPart> order = s.parts;
  std::sort(order.begin(), order.end(), [](SelectedPart a, SelectedPart b) {
    const bool la = a.kind == pick::PowerLine || a.kind == pick::ControlLine;
    const bool lb = b.kind == pick::PowerLine || b.kind == pick::ControlLine;
    if (la != lb) return la;
    return a.kind != b.kind ? a.kind < b.kind : a.index > b.index;
  });
  for (SelectedPart p : order) EraseComponent(*byOne, p.kind, p.index);
  DeleteSelection(*c, s);
  EXPECT_EQ(SerializeCircuit(*c), SerializeCircuit(*byOne));
  EXPECT_NE(SerializeCircuit(*c), SerializeCircuit(*Lesson05()));
}

INSTANTIATE_TEST_SUITE_P(Bands, DeleteSelectionTest,
                         ::testing::Values(DeleteCase{"RightHalf", RightHalf},
                                           DeleteCase{"LeftHalf", {0, 0, 330, 551}},
                                           DeleteCase{"Everything", {0, 0, 797, 551}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Deleting parts whose indexes sit below others of the same table, in the
// order they were selected, still erases exactly those parts.
TEST(SelectionOpsTest, DeleteOrderOfSelectionDoesNotMatter) {
  const auto c = Lesson05();
  Selection lowFirst;
  lowFirst.Add({pick::ControlElement, 1});
  lowFirst.Add({pick::ControlElement, 3});
  lowFirst.Add({pick::TextLabel, 2});
  lowFirst.Add({pick::TextLabel, 5});
  auto byOne = std::make_unique<Circuit>(*c);
  EraseComponent(*byOne, pick::ControlElement, 3);
  EraseComponent(*byOne, pick::ControlElement, 1);
  EraseComponent(*byOne, pick::TextLabel, 5);
  EraseComponent(*byOne, pick::TextLabel, 2);
  DeleteSelection(*c, lowFirst);
  EXPECT_EQ(SerializeCircuit(*c), SerializeCircuit(*byOne));
}

struct MoveCase {
  const char* name;
  Band band;
  float dx;
  float dy;
};

class MoveSelectionTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveSelectionTest, EqualsTheSameMovesOneByOne) {
  const MoveCase& m = GetParam();
  const auto c = Lesson05();
  const Selection s = PartsInBand(*c, m.band);
  ASSERT_FALSE(s.Empty());
  auto byOne = std::make_unique<Circuit>(*c);
  for (SelectedPart p : s.parts) {
    if (p.kind == pick::PowerLine || p.kind == pick::ControlLine) continue;
    float x = 0, y = 0;
    VisitTable(*byOne, p.kind, [&](const auto& t) {
      if constexpr (requires { t[p.index].x; }) {
        x = t[p.index].x;
        y = t[p.index].y;
      }
    });
    MovePart(*byOne, p.kind, p.index, x + m.dx, y + m.dy);
  }
  EXPECT_EQ(MoveSelection(*c, s, m.dx, m.dy), std::nullopt);
  EXPECT_EQ(SerializeCircuit(*c), SerializeCircuit(*byOne));
  EXPECT_NE(SerializeCircuit(*c), SerializeCircuit(*Lesson05()));
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveSelectionTest,
                         ::testing::Values(MoveCase{"RightHalfRight", RightHalf, 15, 0},
                                           MoveCase{"LeftHalfDown", {0, 0, 330, 551}, 0, 1},
                                           MoveCase{
                                               "EverythingUpLeft", {0, 0, 797, 551}, -15, -15}),
                         [](const auto& param) { return std::string(param.param.name); });

// A line with both ends on moved parts has each end followed once: it moves
// as a whole when it is straight between them.
TEST(SelectionOpsTest, LineBetweenTwoMovedPartsHasEachEndFollowedOnce) {
  const auto c = Lesson05();
  const Selection s = PartsInBand(*c, RightHalf);
  const CircuitLine before = c->controlLine[4];
  ASSERT_EQ(MoveSelection(*c, s, 15, 0), std::nullopt);
  const CircuitLine& after = c->controlLine[4];
  EXPECT_FLOAT_EQ(after.vertexX[1], before.vertexX[1] + 15);
  EXPECT_FLOAT_EQ(after.vertexX[after.vertexCount], before.vertexX[before.vertexCount] + 15);
}

TEST(SelectionOpsTest, MoveOutOfTheDrawingIsRefusedAndChangesNothing) {
  const auto c = Lesson05();
  const auto bytes = SerializeCircuit(*c);
  const Selection s = PartsInBand(*c, RightHalf);
  for (auto [dx, dy] : {std::pair{400.f, 0.f}, {0.f, -200.f}, {-400.f, 0.f}, {0.f, 400.f}}) {
    const auto refused = MoveSelection(*c, s, dx, dy);
    ASSERT_TRUE(refused) << dx << " " << dy;
    EXPECT_NE(refused->find("impossible"), std::string::npos);
    EXPECT_EQ(SerializeCircuit(*c), bytes);
  }
}

}  // namespace
}  // namespace vorn
