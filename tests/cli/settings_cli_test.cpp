// vorn-cli and the parts with a setting: check counts them after the tables,
// and every command that loads a circuit, convert in either direction
// included, refuses a setting out of its range with the dialog's message and
// writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/constructors.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::RunCli;
using test::TempDir;

const std::string Format3 = std::string(VORN_TEST_DATA) + "/format3.vrn";

TEST(SettingsCli, CheckCountsThePartsWithASettingAfterTheTables) {
  TempDir dir;
  const auto r = RunCli({"check", Format3, dir.File("copie.vrn")});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Cylinder=1 Valve=3 ValveActuator=6 PowerLine=0 ControlLine=0 PowerSource=1 "
            "ControlElement=3 ControlSource=1 PowerJunction=0 ControlJunction=0 Memory=3 "
            "Sequencer=0 TextLabel=0 FlowControl=2 OnDelayTimer=1 OffDelayTimer=1 Counter=2\n");
  EXPECT_EQ(test::ReadBytes(dir.File("copie.vrn")), test::ReadBytes(Format3));
}

TEST(SettingsCli, EveryCommandThatLoadsRefusesASettingOutOfRange) {
  TempDir dir;
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  AddControlElement(*c, elementkind::PushButton, 0, 60, 450);
  AddControlElement(*c, elementkind::OnDelayTimer, 0, 140, 450);
  c->controlElement.Extra(2).settings.value = 100;
  const std::string bad = dir.File("bad.vrn");
  test::WriteBytes(bad, SerializeCircuit(*c));
  const std::string message =
      bad +
      " : Fichier de circuit invalide : élément de commande 2 : réglage 100. Valeur refusée : la "
      "temporisation va de 1 à 99.\n";
  const std::vector<std::vector<std::string>> commands = {
      {"check", bad},
      {"check", bad, dir.File("out.vrn")},
      {"convert", bad, dir.File("out.json")},
      {"svg", bad, dir.File("out.svg")},
      {"png", bad, dir.File("out.png")},
      {"run", bad, dir.File("out.vrn"), "step"},
      {"trace", bad, "step"},
      {"diagram", bad, dir.File("out.svg"), "step"},
      {"pdf", bad, dir.File("out.pdf")},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"bad.vrn"});
}

// The form of a file with a value out of range is refused with the same
// message, naming its place in the form.
TEST(SettingsCli, ConvertRefusesAFormWithASettingOutOfRange) {
  TempDir dir;
  ASSERT_EQ(RunCli({"convert", Format3, dir.File("plan.json")}).status, 0);
  const auto bytes = test::ReadBytes(dir.File("plan.json"));
  std::string json(bytes.begin(), bytes.end());
  const std::string from = "\"slowdown\": 9}";
  ASSERT_NE(json.find(from), std::string::npos);
  json.replace(json.find(from), from.size(), "\"slowdown\": 10}");
  test::WriteBytes(dir.File("plan.json"), std::vector<std::uint8_t>(json.begin(), json.end()));
  const auto r = RunCli({"convert", dir.File("plan.json"), dir.File("plan.vrn")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, dir.File("plan.json") +
                       " : valve[3].slowdown : Valeur refusée : le ralentissement va de 1 à 9.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("plan.vrn")));
}

}  // namespace
}  // namespace vorn
