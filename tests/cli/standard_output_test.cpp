// What vorn-cli writes on standard output is never lost in silence: to a full
// device, to a closed output or to a pipe whose reader has gone, every command
// that writes there says so on standard error and exits 1, and a command
// stops at that failure. The help and version of vorn answer the same way.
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
  struct Call {
    QString program;
    std::vector<std::string> args;
  };
  const QString cli = VORN_CLI;
  const QString window = VORN_WINDOW_PROGRAM;
  const std::vector<Call> calls = {
      {cli, LongTrace()},
      {cli, {"trace", Sequencer, "step"}},
      {cli, {"check", Sequencer}},
      {cli, {"--help"}},
      {cli, {"help"}},
      {cli, {"help", "png"}},
      {cli, {"diagram", "--help"}},
      {cli, {"--version"}},
      {window, {"--help"}},
      {window, {"-h"}},
      {window, {"--version"}},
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
  Target readerGone{"reader gone", {}, "Erreur E/S 32"};  // EPIPE, not the signal
  readerGone.setting.outputReaderGone = true;
  for (const Target& target : {full, closed, readerGone}) {
    for (const Call& call : calls) {
      SCOPED_TRACE(std::string(target.name) + ": " + call.program.toStdString() + " " +
                   call.args[0] + " " + call.args.back());
      CliSetting setting = target.setting;
      setting.program = call.program;
      const CliResult r = RunCli(call.args, setting);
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
