// vorn-cli and a circuit with a GRAFCET: check counts its steps and
// transitions after the other parts, convert writes the sample's pinned form
// and back, and a form naming a step the chart does not have is refused with
// its place, nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::RunCli;
using test::TempDir;

const std::string Format4 = std::string(VORN_TEST_DATA) + "/format4.vrn";

TEST(GrafcetFileCli, CheckCountsTheStepsAndTransitionsAfterTheOtherParts) {
  TempDir dir;
  const auto r = RunCli({"check", Format4, dir.File("copie.vrn")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Cylinder=2 Valve=2 ValveActuator=4 PowerLine=0 ControlLine=0 PowerSource=1 "
            "ControlElement=6 ControlSource=1 PowerJunction=0 ControlJunction=0 Memory=1 "
            "Sequencer=0 TextLabel=0 GrafcetStep=5 GrafcetTransition=5\n");
  EXPECT_EQ(test::ReadBytes(dir.File("copie.vrn")), test::ReadBytes(Format4));
}

TEST(GrafcetFileCli, ConvertGoesToThePinnedFormAndBack) {
  TempDir dir;
  ASSERT_EQ(RunCli({"convert", Format4, dir.File("f.json")}).status, 0);
  EXPECT_EQ(test::ReadBytes(dir.File("f.json")),
            test::ReadBytes(std::string(VORN_TEST_DATA) + "/format4.json"));
  ASSERT_EQ(RunCli({"convert", dir.File("f.json"), dir.File("f.vrn")}).status, 0);
  EXPECT_EQ(test::ReadBytes(dir.File("f.vrn")), test::ReadBytes(Format4));

  // The form with a transition to a step number the chart lacks.
  const std::vector<std::uint8_t> form = test::ReadBytes(dir.File("f.json"));
  std::string text(form.begin(), form.end());
  const std::string from = "\"before\": [10], \"after\": [0]";
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), "\"before\": [10], \"after\": [4]");
  test::WriteBytes(dir.File("bad.json"), std::vector<std::uint8_t>(text.begin(), text.end()));
  const auto r = RunCli({"convert", dir.File("bad.json"), dir.File("bad.vrn")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, dir.File("bad.json") +
                       " : grafcet.transitions[5].after[0] : aucune étape ne porte le numéro 4\n");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.json", "f.json", "f.vrn"}));
}

}  // namespace
}  // namespace vorn
