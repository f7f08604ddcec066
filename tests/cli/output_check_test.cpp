// A command that writes a file after its work checks first that the file can
// be written there: an output in a folder that does not exist or cannot be
// written, or with a folder in its place, fails at once, with the very message
// the write would give at the end, and nothing is written. The run commands
// show it before their first step, whose cylinder warning would otherwise come
// on standard error first; the exports before they draw, whose memory,
// refused, would otherwise be what they report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/circuit.h"
#include "model/circuit_file.h"
#include "model/constructors.h"
#include "model/cylinder_kinds.h"
#include "model/file_io.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/tmpfs_mount.h"

namespace vorn::test {
namespace {

// A file name the command cannot write, and why.
struct Target {
  std::string name;  // for the trace
  std::string folder;
};

std::vector<std::string> Sorted(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// What the write at the end of a command says for `path`: the circuit file's
// words for run, the export's for the others.
std::string LateFailure(const std::string& command, const std::string& path) {
  const std::uint8_t byte = 0;
  const std::optional<std::string> reason = WriteFileAtomically(path, std::span(&byte, 1));
  EXPECT_TRUE(reason.has_value()) << path << " can be written";
  const std::string why = reason.value_or("");
  return (command == "run" ? NamedFileErrorText(path, why) : CannotCreateText(path, why)) + "\n";
}

class CliOutputCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // Double-acting and never fed: a cylinder warning at every step.
    auto c = std::make_unique<Circuit>();
    ResetCircuit(*c);
    AddCylinder(*c, cylinderkind::DoubleActing, 300, 400);
    input = dir.File("plan.vrn");
    ASSERT_FALSE(SaveCircuitFile(input, *c).has_value());
  }

  // Every command that writes a file, its output in `folder`.
  std::vector<std::vector<std::string>> Commands(const std::string& folder) const {
    const std::vector<std::string> steps = {"step", "step", "step"};
    auto run = [&](std::vector<std::string> args) {
      args.insert(args.end(), steps.begin(), steps.end());
      return args;
    };
    return {
        run({"run", input, folder + "/out.vrn"}),   run({"diagram", input, folder + "/d.svg"}),
        run({"diagram", input, folder + "/d.png"}), run({"pdf", input, folder + "/f.pdf"}),
        {"svg", input, folder + "/p.svg"},          {"png", input, folder + "/p.png"},
        {"jpeg", input, folder + "/p.jpg"},         {"bmp", input, folder + "/p.bmp"},
        {"emf", input, folder + "/p.emf"},
    };
  }

  TempDir dir;
  std::string input;
};

TEST_F(CliOutputCheck, AnOutputThatCannotBeWrittenFailsBeforeTheRun) {
  // A folder in the output's place: every output name of Commands, as folders.
  const std::string taken = dir.File("pris");
  for (const std::vector<std::string>& args : Commands(taken))
    std::filesystem::create_directories(args[2]);
  std::vector<Target> targets = {{"absent folder", dir.File("absent")}, {"folder", taken}};
  // A folder that cannot be written: read-only for a user, a read-only disk
  // for root, whom permissions do not stop.
  const std::string readOnly = dir.File("lecture seule");
  std::optional<TmpfsMount> disk;
  if (geteuid() != 0) {
    std::filesystem::create_directory(readOnly);
    chmod(readOnly.c_str(), 0555);
    targets.push_back({"read-only folder", readOnly});
  } else if (disk.emplace(readOnly, "64k"); disk->Mounted() && disk->RemountReadOnly()) {
    targets.push_back({"read-only disk", readOnly});
  }

  const std::vector<std::string> before = Sorted(dir.path());
  for (const Target& target : targets) {
    const std::vector<std::string> inside =
        std::filesystem::exists(target.folder) ? Sorted(target.folder) : std::vector<std::string>{};
    for (const std::vector<std::string>& args : Commands(target.folder)) {
      SCOPED_TRACE(target.name + ": " + args[0] + " " + args[2]);
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.status, 1);
      // Nothing but the message: no step was taken.
      EXPECT_EQ(r.err, LateFailure(args[0], args[2]));
    }
    if (std::filesystem::exists(target.folder)) {
      EXPECT_EQ(Sorted(target.folder), inside);
    }
  }
  EXPECT_EQ(Sorted(dir.path()), before);
  if (geteuid() != 0) chmod(readOnly.c_str(), 0755);
}

TEST_F(CliOutputCheck, ExportsCheckTheirOutputBeforeDrawing) {
  if (!VORN_SANITIZED) GTEST_SKIP() << "needs vorn-cli built with the sanitizers";
  // Every block over 1 MB refused: the drawing bitmap (1.7 MB) and the PDF
  // writer's buffer (16 MB) cannot be had.
  CliSetting memoryShort;
  memoryShort.environment.insert(
      "ASAN_OPTIONS", "detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=1");
  const std::string absent = dir.File("absent");
  for (const std::vector<std::string>& args : Commands(absent)) {
    if (args[0] == "run" || args[0] == "diagram" || args[0] == "svg" || args[0] == "emf")
      continue;  // nothing of theirs is refused
    SCOPED_TRACE(args[0] + " " + args[2]);
    const CliResult r = RunCli(args, memoryShort);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(LateFailure(args[0], args[2])), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("mémoire"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(absent));
}

}  // namespace
}  // namespace vorn::test
