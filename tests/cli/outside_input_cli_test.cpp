// vorn-cli with file names that a shell or a blank-splitting caller would
// break, and with an output folder it cannot write.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "support/awkward_names.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "support/tmpfs_mount.h"

namespace vorn {
namespace {

using test::CliResult;
using test::RunCli;

using test::ReadBytes;
using test::TempDir;

// The commands that write a file, and the ending of the name each writes to.
const struct {
  const char* command;
  const char* ending;
} Writers[] = {
    {"check", " copie.vrn"}, {"svg", ".svg"}, {"png", ".png"},
    {"jpeg", ".jpg"},        {"emf", ".emf"}, {"bmp", ".bmp"},
};

struct OutsideCliTest : ::testing::Test {
  TempDir dir;

  void SaveSample(const std::string& path) {
    auto circuit = std::make_unique<Circuit>();
    test::BuildFullSample(*circuit);
    ASSERT_EQ(SaveCircuitFile(path, *circuit), std::nullopt);
  }
};

// One name per test, by its place in the list (the names themselves would
// make awkward test names): each starts vorn-cli once for every writing command.
struct AwkwardNameCliTest : OutsideCliTest, ::testing::WithParamInterface<std::size_t> {};

TEST_P(AwkwardNameCliTest, InAndOut) {
  const std::string& name = test::AwkwardNames[GetParam()];
  SCOPED_TRACE(name);
  const std::string input = dir.File(name + ".vrn");
  SaveSample(input);
  std::vector<std::string> expected = {name + ".vrn"};
  for (const auto& w : Writers) {
    const std::string out = dir.File(name + w.ending);
    const CliResult r = RunCli({w.command, input, out});
    EXPECT_EQ(r.status, 0) << w.command << ": " << r.err;
    EXPECT_GT(std::filesystem::file_size(out), 0u) << w.command;
    expected.push_back(name + w.ending);
  }
  EXPECT_EQ(ReadBytes(dir.File(name + " copie.vrn")), ReadBytes(input));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected) << "no file under a name cut at a blank or a quote";
}

INSTANTIATE_TEST_SUITE_P(Names, AwkwardNameCliTest,
                         ::testing::Range<std::size_t>(0, test::AwkwardNames.size()));

TEST_F(OutsideCliTest, ReadOnlyFolderIsReportedAndKeepsItsFiles) {
  const std::string input = dir.File("plan.vrn");
  SaveSample(input);
  test::TmpfsMount disk(dir.File("lecture seule"), "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "no read-only disk: " << disk.WhyNot();
  const std::vector<std::uint8_t> previous(100, 0x5A);
  for (const auto& w : Writers) test::WriteBytes(disk.Folder() + "/plan" + w.ending, previous);
  if (!disk.RemountReadOnly()) GTEST_SKIP() << "no read-only disk: " << disk.WhyNot();

  for (const auto& w : Writers) {
    SCOPED_TRACE(w.command);
    const std::string out = disk.Folder() + "/plan" + w.ending;
    const CliResult r = RunCli({w.command, input, out});
    EXPECT_EQ(r.status, 1);
    const std::string message =
        std::string(w.command) == "check"
            ? out + " : Accès au fichier refusé"
            : "Impossible de créer le fichier \"" + out + "\". Accès au fichier refusé";
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(out), previous);
  }
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(disk.Folder()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names.size(), std::size(Writers));
}

}  // namespace
}  // namespace vorn
