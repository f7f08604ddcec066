// vorn-cli grafcet: what it refuses, each time with its French message and
// its exit status, writing nothing: a circuit without a GRAFCET, an output
// that is neither .svg nor .png, missing or extra operands, an unknown
// option, an input that cannot be read; and its help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

TEST(GrafcetCommand, RefusalsSayWhyAndWriteNothing) {
  TempDir dir;
  const std::string out = dir.File("grafcet.svg");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line
  };
  const std::vector<Case> cases = {
      {{"grafcet", Sequencer, out},
       1,
       "vorn-cli grafcet : le circuit « " + Sequencer + " » n'a pas de GRAFCET"},
      {{"grafcet", Sequencer, dir.File("grafcet.pdf")},
       2,
       "vorn-cli grafcet : « " + dir.File("grafcet.pdf") +
           " » ne se termine ni par .svg ni par .png"},
      {{"grafcet", Sequencer}, 2, "Usage :"},
      {{"grafcet", Sequencer, out, "step"}, 2, "Usage :"},
      {{"grafcet", "--bw", Sequencer, out}, 2, "Usage :"},
      {{"grafcet", dir.File("absent.vrn"), out},
       1,
       dir.File("absent.vrn") + " : Fichier introuvable"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.back());
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), k.err);
    if (k.status == 2) {
      EXPECT_NE(r.err.find("  vorn-cli grafcet IN.vrn OUT.svg|OUT.png\n"), std::string::npos)
          << r.err;
    }
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(dir.Names().empty());
  }
}

TEST(GrafcetCommand, ItsHelpAndItsPlaceInTheGeneralHelp) {
  const CliResult one = RunCli(std::vector<std::string>{"help", "grafcet"});
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.out.rfind("Usage : vorn-cli grafcet IN.vrn OUT.svg|OUT.png\n\n", 0), 0u) << one.out;
  EXPECT_NE(one.out.find("Un circuit sans GRAFCET est refusé"), std::string::npos);
  const CliResult all = RunCli(std::vector<std::string>{"--help"});
  EXPECT_NE(all.out.find("\n  grafcet IN.vrn OUT.svg|OUT.png\n      écrit le GRAFCET du circuit"),
            std::string::npos)
      << all.out;
}

}  // namespace
}  // namespace vorn::test
