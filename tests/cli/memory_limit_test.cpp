// A picture that cannot be drawn or encoded because its memory is refused is
// never written in part: vorn-cli says so and exits 1, and the file it was to
// replace keeps its bytes. The sanitizers' allocator refuses here every block
// over 1 MB (the drawing bitmap is 1.7 MB); the program built without them is
// not tested so.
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

CliSetting MemoryLimited() {
  CliSetting setting;
  setting.environment.insert("ASAN_OPTIONS",
                             "detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=1");
  return setting;
}

std::vector<std::string> DiagramArgs(const std::string& out, int steps) {
  std::vector<std::string> args = {"diagram", Sequencer, out, "element:1"};
  args.insert(args.end(), static_cast<std::size_t>(steps), "step");
  return args;
}

class CliMemoryLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VORN_SANITIZED) GTEST_SKIP() << "needs vorn-cli built with the sanitizers";
  }
  TempDir dir;
};

TEST_F(CliMemoryLimit, APictureThatCannotBeMadeLeavesTheOldFile) {
  const std::string out = dir.File("image");
  // 400 steps: a phase diagram of 1,340 x 392 pixels, 2.1 MB.
  const std::vector<std::vector<std::string>> commands = {
      {"png", Sequencer, out},
      {"png", Sequencer, out, "--zoom", "3", "--bw"},
      {"jpeg", Sequencer, out},
      {"bmp", Sequencer, out},
      DiagramArgs(out + ".png", 400)};
  for (std::vector<std::string> args : commands) {
    const std::string target = args[2];
    SCOPED_TRACE(args[0]);
    std::ofstream(target) << "old";
    const CliResult r = RunCli(args, MemoryLimited());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Impossible de créer le fichier \"" + target + "\". Erreur E/S 12\n"),
              std::string::npos)
        << r.err;
    const std::vector<std::uint8_t> kept = ReadBytes(target);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{target.substr(dir.path().size() + 1)});
    std::remove(target.c_str());
  }
}

TEST_F(CliMemoryLimit, ADiagramWithinTheLimitIsWrittenWhole) {
  // 6 steps: 284 x 392 pixels, 0.45 MB.
  const std::string limited = dir.File("limited.png");
  const std::string free = dir.File("free.png");
  ASSERT_EQ(RunCli(DiagramArgs(limited, 6), MemoryLimited()).status, 0);
  ASSERT_EQ(RunCli(DiagramArgs(free, 6)).status, 0);
  EXPECT_EQ(ReadBytes(limited), ReadBytes(free));
  EnsureGuiApplication();
  EXPECT_FALSE(QImage(QString::fromStdString(limited)).isNull());
}

}  // namespace
}  // namespace vorn::test
