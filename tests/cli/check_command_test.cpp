#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "support/circuit_fixtures.h"
#include "support/temp_dir.h"

extern char** environ;

namespace vorn {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// The status stays -1 if the program could not be started or did not exit normally; a real exit
// status is 0 to 255, so the two cannot be confused.
struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives an empty string for a file that cannot be opened, as for an empty one.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs vorn-cli with the arguments, without a shell, capturing both outputs.
Result RunCli(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {VORN_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into the strings of argv, which must stay unchanged until the spawn; the
  // list has to end with a null pointer.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  const std::string out = dir.File("stdout.txt");
  const std::string err = dir.File("stderr.txt");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating matters because tests call RunCli several times in one folder: a shorter output
  // would otherwise keep the tail of the last one.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  Result r;
  // posix_spawn returns 0 or an error number. Waiting for the child before reading ensures that
  // its output is complete.
  if (posix_spawn(&pid, VORN_CLI, &actions, nullptr, cargv.data(), environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

class CheckCommand : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(CheckCommand, ValidFilePrintsTheCountsAndSavesIdenticalBytes) {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  const auto bytes = SerializeCircuit(*c);
  WriteBytes(dir.File("plan.vrn"), bytes);

  const Result r = RunCli(dir, {"check", dir.File("plan.vrn"), dir.File("copie.vrn")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Cylinder=2 Valve=2 ValveActuator=4 PowerLine=4 ControlLine=5 PowerSource=1 "
            "ControlElement=2 ControlSource=1 PowerJunction=1 ControlJunction=1 Memory=1 "
            "Sequencer=1 TextLabel=1\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadBytes(dir.File("copie.vrn")), bytes);
}

// A file of a later version keeps the sections this one does not know through
// every command that saves it again.
TEST_F(CheckCommand, SavingAgainKeepsTheSectionsOfALaterVersion) {
  auto c = std::make_unique<Circuit>();
  test::BuildFullSample(*c);
  const KeptSections later{{{'N', 'O', 'T', 'E'}, false, 5, {'a', 'b'}}};
  WriteBytes(dir.File("plan.vrn"), SerializeCircuit(*c, later));
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"check", dir.File("plan.vrn"), dir.File("copie.vrn")},
        std::vector<std::string>{"run", dir.File("plan.vrn"), dir.File("copie.vrn"), "step"}}) {
    SCOPED_TRACE(command[0]);
    const Result r = RunCli(dir, command);
    ASSERT_EQ(r.status, 0) << r.err;
    auto saved = std::make_unique<Circuit>();
    KeptSections kept;
    ASSERT_EQ(ParseCircuit(ReadBytes(dir.File("copie.vrn")), *saved, &kept), std::nullopt);
    EXPECT_EQ(kept, later);
  }
}

TEST_F(CheckCommand, FileErrorsExitWithOneAndTheFrenchMessage) {
  auto bytes = test::WorkedExampleBytes();
  // Written before the length byte is changed, so this file's one defect is its missing last byte.
  WriteBytes(dir.File("court.vrn"), {bytes.begin(), bytes.end() - 1});
  bytes[62] = 200;  // the length byte of the text
  WriteBytes(dir.File("faux.vrn"), bytes);

  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"check", dir.File("absent.vrn")}, "Fichier introuvable"},
      {{"check", dir.File("court.vrn")}, "Lecture au-delà de la fin de fichier"},
      {{"check", dir.File("faux.vrn"), dir.File("sortie.vrn")},
       "Fichier de circuit invalide : texte 1 : longueur 200 (16 au plus)"},
      {{"check", dir.File("court.vrn"), dir.File("sortie.vrn")},
       "Lecture au-delà de la fin de fichier"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args[1]);
    const Result r = RunCli(dir, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, args[1] + " : " + message + "\n");
    EXPECT_EQ(r.out, "");
  }
  // Checked after the loop, so it covers both cases that name an output file.
  EXPECT_FALSE(std::filesystem::exists(dir.File("sortie.vrn")));  // nothing saved from a bad file
}

TEST_F(CheckCommand, FailedSaveExitsWithOne) {
  WriteBytes(dir.File("plan.vrn"), test::WorkedExampleBytes());
  // The output is the folder itself, which cannot be written as a file; the message then names the
  // output path, not the input.
  const Result r = RunCli(dir, {"check", dir.File("plan.vrn"), dir.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, dir.path() + " : Nom de fichier incorrect\n");
}

TEST_F(CheckCommand, UsageErrorsExitWithTwo) {
  // In turn: no command, no input file, one argument too many, and an unknown command.
  const std::vector<std::string> cases[] = {
      {},
      {"check"},
      {"check", "a.vrn", "b.vrn", "c.vrn"},
      {"verifier", "a.vrn"},
  };
  for (const auto& args : cases) {
    const Result r = RunCli(dir, args);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("vorn-cli check IN.vrn [OUT.vrn]"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace vorn
