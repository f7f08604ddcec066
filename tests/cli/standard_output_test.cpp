// What vorn-cli writes on standard output is never lost in silence: to a full
// device or to a closed output, every command that writes there says so on
// standard error and exits 1, and a command stops at that failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// A trace longer than a stream's buffer: a write that fails only at the end
// is not enough.
std::vector<std::string> LongTrace() {
  std::vector<std::string> args = {"trace", Sequencer, "element:1"};
  args.insert(args.end(), 400, "step");
  return args;
}

TEST(CliStandardOutput, AFailedWriteIsReportedAndExits1) {
  const std::vector<std::vector<std::string>> commands = {
      LongTrace(),     {"trace", Sequencer, "step"}, {"check", Sequencer}, {"--help"}, {"help"},
      {"help", "png"}, {"diagram", "--help"},        {"--version"},
  };
  struct Target {
    const char* name;
    CliSetting setting;
    std::string reason;
  };
  Target full{"/dev/full", {}, "Disque plein"};
  full.setting.outputFile = "/dev/full";
  Target closed{"closed", {}, "Erreur E/S 9"};  // EBADF
  closed.setting.outputClosed = true;
  for (const Target& target : {full, closed}) {
    for (const std::vector<std::string>& args : commands) {
      SCOPED_TRACE(std::string(target.name) + ": " + args[0] + " " + args.back());
      const CliResult r = RunCli(args, target.setting);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, "Impossible d'écrire la sortie standard : " + target.reason + "\n");
    }
  }
}

TEST(CliStandardOutput, CheckSavesNothingWhenItsCountsAreLost) {
  TempDir dir;
  CliSetting full;
  full.outputFile = "/dev/full";
  const CliResult r = RunCli({"check", Sequencer, dir.File("copie.vrn")}, full);
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace vorn::test
