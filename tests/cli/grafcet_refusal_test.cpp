// run, trace, diagram and pdf with actions refuse a GRAFCET whose texts do
// not all read, with the message run mode gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cli/commands.h"
#include "cli/run_actions.h"
#include "grafcet/chart_text.h"
#include "support/chart_builder.h"

namespace vorn {
namespace {

TEST(GrafcetRefusal, ARunOfAChartThatDoesNotReadIsRefusedWithItsMessage) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  test::BuildChart(c->grafcet, {{0, true}, {1}}, {{{0}, {1}, "a1+b0 )"}, {{1}, {0}, "=1"}});
  c->grafcet.transition[1].number = 3;

  testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RefuseChartRun("trace", "plan.vrn", *c), cli::ExitFileError);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vorn-cli trace : le GRAFCET de plan.vrn ne peut pas s'exécuter : "
            "Réceptivité de la transition 3 : « ) » inattendu "
            "à la position 7\n");

  SetGrafcetText(c->grafcet.transition[1].receptivity, "a1+b0");
  testing::internal::CaptureStderr();
  EXPECT_EQ(cli::RefuseChartRun("trace", "plan.vrn", *c), cli::ExitOk);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace vorn
