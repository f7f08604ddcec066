// When memory is short, no vorn-cli command hangs or aborts. A command that
// needs memory it is refused says "vorn-cli : mémoire insuffisante" and exits
// 1, and the file it was to replace keeps its bytes; one that can do without
// what is refused does its work. Memory is made short in the two ways a
// process limit (ulimit -v) makes it short: no thread can start, and, under
// the sanitizers' allocator, every block over 1 MB is refused (the drawing
// bitmap is 1.7 MB). The program built without the sanitizers is tested for
// the threads only. The sanitizers' own reports go to a file of their own, so
// that standard error holds nothing but the program's words.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// A hang is a failure, reported after this long instead of the test's whole time.
constexpr int WatchdogMs = 30000;

std::vector<std::string> WithSteps(std::vector<std::string> args, int steps) {
  args.push_back("element:1");
  args.insert(args.end(), static_cast<std::size_t>(steps), "step");
  return args;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// One command and what it writes: the file named by its third argument, or
// standard output when it has no file.
struct Case {
  std::vector<std::string> args;
  std::string start;  // how what it writes begins
  // Whether it needs a block over 1 MB: the pictures need the drawing bitmap,
  // a phase diagram of 400 steps 1,340 x 392 pixels (2.1 MB), and the PDF
  // writer a buffer of 16 MB. The other commands need no block over 64 KB:
  // the drawing bitmap of a run only shows it, and is done without.
  bool needsABigBlock;
};

bool WritesAFile(const Case& k) {
  return k.args[0] != "trace";
}

// Every command, each with a file "old" to replace in `dir`.
std::vector<Case> EveryCommand(const TempDir& dir) {
  const std::string out = dir.File("out");
  return {
      {{"check", Sequencer, out}, "", false},
      {{"svg", Sequencer, out}, "<?xml", false},
      {{"png", Sequencer, out}, "\x89PNG", true},
      {{"png", Sequencer, out, "--zoom", "3", "--bw"}, "\x89PNG", true},
      {{"jpeg", Sequencer, out}, "\xFF\xD8", true},
      {{"bmp", Sequencer, out}, "BM", true},
      {{"emf", Sequencer, out}, std::string("\x01\0\0\0", 4), false},
      {WithSteps({"run", Sequencer, out}, 20), "", false},
      {WithSteps({"trace", Sequencer}, 20), "step,", false},
      {WithSteps({"diagram", Sequencer, out + ".svg"}, 20), "<?xml", false},
      {WithSteps({"diagram", Sequencer, out + ".png"}, 6), "\x89PNG", false},
      {WithSteps({"diagram", Sequencer, out + ".png"}, 400), "\x89PNG", true},
      {{"pdf", Sequencer, out}, "%PDF", true},
      {WithSteps({"pdf", Sequencer, out}, 20), "%PDF", true},
      {WithSteps({"pdf", Sequencer, out, "--diagram-page"}, 20), "%PDF", true},
  };
}

// Runs the case over a file holding "old" and checks that the command did
// its work: status 0, nothing on standard error, the new output.
void ExpectDone(const Case& k, const CliSetting& setting) {
  const std::string target = WritesAFile(k) ? k.args[2] : "";
  if (!target.empty()) std::ofstream(target) << "old";
  const CliResult r = RunCli(k.args, setting);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string written = target.empty() ? r.out : Text(ReadBytes(target));
  EXPECT_NE(written, "old");
  EXPECT_FALSE(written.empty());
  EXPECT_EQ(written.substr(0, k.start.size()), k.start);
  if (!target.empty()) std::remove(target.c_str());
}

TEST(CliThreadsRefused, NoCommandWaitsForAThread) {
  if (!CanRefuseThreads()) GTEST_SKIP() << "the stack limit cannot be raised here";
  TempDir dir;
  CliSetting setting;
  setting.threadsRefused = true;
  setting.timeoutMs = WatchdogMs;
  for (const Case& k : EveryCommand(dir)) {
    SCOPED_TRACE(k.args[0] + " " + k.args.back());
    ExpectDone(k, setting);
  }
  EXPECT_TRUE(dir.Names().empty());
}

class CliMemoryLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VORN_SANITIZED) GTEST_SKIP() << "needs vorn-cli built with the sanitizers";
  }

  CliSetting MemoryShort() const {
    CliSetting setting;
    // An error of the sanitizers' own, reported in that file too, still
    // shows in the status.
    setting.environment.insert("ASAN_OPTIONS",
                               QString::fromStdString("detect_leaks=0:allocator_may_return_null=1:"
                                                      "max_allocation_size_mb=1:exitcode=86:"
                                                      "log_path=" +
                                                      reports.File("asan")));
    setting.threadsRefused = CanRefuseThreads();
    setting.timeoutMs = WatchdogMs;
    return setting;
  }

  TempDir dir;
  TempDir reports;
};

TEST_F(CliMemoryLimit, EveryCommandDoesItsWorkOrSaysMemoryIsShort) {
  for (const Case& k : EveryCommand(dir)) {
    SCOPED_TRACE(k.args[0] + " " + k.args.back());
    if (!k.needsABigBlock) {
      ExpectDone(k, MemoryShort());
      continue;
    }
    const std::string& target = k.args[2];
    std::ofstream(target) << "old";
    const CliResult r = RunCli(k.args, MemoryShort());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vorn-cli : mémoire insuffisante\n");
    EXPECT_EQ(Text(ReadBytes(target)), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{target.substr(dir.path().size() + 1)});
    std::remove(target.c_str());
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(CliMemoryLimit, ADiagramWithinTheLimitIsWrittenWhole) {
  // 6 steps: 284 x 392 pixels, 0.45 MB.
  const std::string limited = dir.File("limited.png");
  const std::string free = dir.File("free.png");
  ASSERT_EQ(RunCli(WithSteps({"diagram", Sequencer, limited}, 6), MemoryShort()).status, 0);
  ASSERT_EQ(RunCli(WithSteps({"diagram", Sequencer, free}, 6)).status, 0);
  EXPECT_EQ(ReadBytes(limited), ReadBytes(free));
  EnsureGuiApplication();
  EXPECT_FALSE(QImage(QString::fromStdString(limited)).isNull());
}

}  // namespace
}  // namespace vorn::test
