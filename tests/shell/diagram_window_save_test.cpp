// "Enregistrer le diagramme (.PNG)" of the diagram window: the file vorn-cli
// diagram writes for the same run, and, when the memory for the picture is
// refused, a message box and the file in place as it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/file_io.h"
#include "shell/diagram_window.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/headless_run.h"
#include "support/scripted_host.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

const std::string Sequencer = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";

// Names the file the copy of this program under a memory limit saves to.
constexpr const char* LimitedSaveVariable = "VORN_TEST_LIMITED_SAVE";

std::vector<std::string> Actions(int steps) {
  std::vector<std::string> actions = {"element:1"};
  actions.insert(actions.end(), static_cast<std::size_t>(steps), "step");
  return actions;
}

// The window on the record of the sequencer example run `steps` times, saved
// as PNG to `path`; what it showed.
std::vector<test::ShownMessage> SavePng(int steps, const std::string& path) {
  test::EnsureWidgetApplication();
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_FALSE(LoadCircuitFile(Sequencer, *c).has_value());
  const StepRecord record = test::RecordHeadless(*c, Actions(steps));
  InputState input;
  test::ScriptedHost host(input);
  host.AnswerFile(path);
  DiagramWindow window(host, nullptr);
  window.SetRecord(&record, *c);
  window.SavePng();
  return host.messages;
}

TEST(DiagramWindowSave, ThePngIsWhatVornCliDiagramWrites) {
  test::TempDir dir;
  EXPECT_TRUE(SavePng(30, dir.File("fenetre.png")).empty());
  std::vector<std::string> args = {"diagram", Sequencer, dir.File("cli.png")};
  for (const std::string& a : Actions(30)) args.push_back(a);
  ASSERT_EQ(test::RunCli(args).status, 0);
  EXPECT_EQ(test::ReadBytes(dir.File("fenetre.png")), test::ReadBytes(dir.File("cli.png")));
}

// Run only by the next test, in a copy of this program whose allocator
// refuses every block over 1 MB.
TEST(DiagramWindowSave, MemoryRefusedInThisCopy) {
  const char* target = std::getenv(LimitedSaveVariable);
  if (target == nullptr) GTEST_SKIP() << "run by DiagramWindowSave.MemoryRefusedIsReported";
  // 400 steps: 1,340 x 392 pixels, 2.1 MB.
  const std::vector<test::ShownMessage> messages = SavePng(400, target);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, CannotCreateText(target, FileErrorText(ENOMEM)));
  EXPECT_EQ(messages[0].icon, MessageIcon::Error);
}

TEST(DiagramWindowSave, MemoryRefusedIsReported) {
  if (!VORN_SANITIZED) GTEST_SKIP() << "needs the sanitizers' allocator";
  test::EnsureWidgetApplication();  // which knows the program's path
  test::TempDir dir;
  const std::string target = dir.File("phases.png");
  std::ofstream(target) << "old";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(LimitedSaveVariable, QString::fromStdString(target));
  environment.insert("ASAN_OPTIONS",
                     "detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=1");
  QProcess copy;
  copy.setProcessEnvironment(environment);
  copy.start(QCoreApplication::applicationFilePath(),
             {"--gtest_filter=DiagramWindowSave.MemoryRefusedInThisCopy"});
  ASSERT_TRUE(copy.waitForFinished(60000));
  const std::string report = copy.readAllStandardOutput().toStdString();
  EXPECT_EQ(copy.exitCode(), 0) << report;
  EXPECT_NE(report.find("[  PASSED  ] 1 test."), std::string::npos) << report;
  const std::vector<std::uint8_t> kept = test::ReadBytes(target);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"phases.png"});
}

}  // namespace
}  // namespace vorn
