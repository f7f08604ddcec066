// A kind of part is a checklist the build checks: every kind the model's
// descriptors name has its drawer and its rule, each found by its own row,
// never by the fallback that draws an unknown code as a roller switch or lets
// it follow the contact rule.
#include <gtest/gtest.h>

#include <set>

#include "model/cylinder_kinds.h"
#include "model/element_kinds.h"
#include "model/valve_types.h"
#include "render/kind_drawers.h"
#include "sim/kind_rules.h"

namespace vorn {
namespace {

template <class Rows>
void ExpectCodesOnce(const Rows& rows, const char* what) {
  std::set<int> seen;
  for (const auto& row : rows)
    EXPECT_TRUE(seen.insert(row.code).second) << what << " " << +row.code;
}

TEST(KindChecklist, EveryKindHasItsDrawerAndItsRule) {
  for (const ElementKindInfo& k : ElementKinds) {
    EXPECT_TRUE(HasElementDrawer(k.code)) << "control element kind " << +k.code;
    EXPECT_TRUE(sim::HasElementRule(k.code)) << "control element kind " << +k.code;
  }
  for (const ValveTypeInfo& t : ValveTypes) {
    EXPECT_TRUE(HasValveCells(t.code)) << "valve type " << +t.code;
    EXPECT_TRUE(sim::HasValveRule(t.code)) << "valve type " << +t.code;
  }
  for (const CylinderKindInfo& k : CylinderKinds) {
    EXPECT_TRUE(HasCylinderDrawer(k.code)) << "cylinder kind " << +k.code;
    EXPECT_TRUE(sim::HasCylinderRule(k.code)) << "cylinder kind " << +k.code;
  }
  // A code twice would hide the second row.
  ExpectCodesOnce(ElementKinds, "control element kind");
  ExpectCodesOnce(ValveTypes, "valve type");
  ExpectCodesOnce(CylinderKinds, "cylinder kind");
}

// Codes the descriptors do not name are what a file may bring: they have no
// row, and are drawn and run by the fallbacks.
TEST(KindChecklist, UnknownCodesHaveNoRow) {
  for (const std::uint8_t code : {std::uint8_t{1}, std::uint8_t{9}, std::uint8_t{200}}) {
    EXPECT_FALSE(HasElementDrawer(code)) << +code;
    EXPECT_FALSE(sim::HasElementRule(code)) << +code;
  }
  EXPECT_FALSE(HasValveCells(7));
  EXPECT_FALSE(sim::HasValveRule(7));
  EXPECT_FALSE(HasCylinderDrawer(7));
  EXPECT_FALSE(sim::HasCylinderRule(7));
}

}  // namespace
}  // namespace vorn
