/*
 * Starts vorn-cli with requests for help or for its version and checks exit status, standard
 * output and standard error. Accepted requests go through one helper that expects success and a
 * silent standard error and returns the output, so those tests compare texts alone. Refused
 * requests go straight to the runner, because they must leave standard output empty.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"
#include "vorn_version.h"

namespace vorn {
namespace {

using test::CliResult;
using test::RunCli;
using test::TempDir;

// Both help tests loop over this list: a name added here needs a line in the general help and a
// help text of its own.
const char* const Commands[] = {"check", "svg", "png", "run", "jpeg", "bmp", "emf"};

// Help and version go to standard output with status 0 and nothing on standard error.
CliResult Answered(const QStringList& args) {
  const CliResult r = RunCli(args);
  EXPECT_EQ(r.status, 0) << args.join(' ').toStdString();
  EXPECT_EQ(r.err, "") << args.join(' ').toStdString();
  return r;
}

TEST(CliHelp, GeneralHelpListsEveryCommandWithItsArguments) {
  const std::string help = Answered({"--help"}).out;
  EXPECT_EQ(Answered({"-h"}).out, help);
  EXPECT_EQ(Answered({"help"}).out, help);
  // A search backwards from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(help.rfind("Usage : vorn-cli COMMANDE", 0), 0u) << help;
  // The line break and two blanks tie the name to the start of a help line; the same word inside a
  // sentence does not count.
  for (const char* command : Commands)
    EXPECT_NE(help.find(std::string("\n  ") + command + " IN.vrn "), std::string::npos) << command;
  EXPECT_NE(help.find("Code de retour"), std::string::npos);
}

TEST(CliHelp, EachCommandExplainsItselfWithoutTouchingFiles) {
  TempDir dir;
  const QString out = QString::fromStdString(dir.File("out"));
  for (const char* command : Commands) {
    SCOPED_TRACE(command);
    const std::string help = Answered({"help", command}).out;
    EXPECT_EQ(help.rfind(std::string("Usage : vorn-cli ") + command + " IN.vrn", 0), 0u) << help;
    EXPECT_GT(help.size(), 80u);  // a usage line and an explanation
    EXPECT_EQ(Answered({command, "--help"}).out, help);
    // Among other arguments too, and then nothing is read or written.
    EXPECT_EQ(Answered({command, "absent.vrn", out, "-h"}).out, help);
  }
  EXPECT_TRUE(dir.Names().empty());
}

TEST(CliHelp, VersionNamesTheProgramAndTheBuildVersion) {
  const std::string text = Answered({"--version"}).out;
  EXPECT_EQ(text.substr(0, text.find('\n')), std::string("vorn-cli (Vorn) ") + ProgramVersion);
  EXPECT_NE(text.find("GPL"), std::string::npos);
}

TEST(CliHelp, WrongHelpRequestsAreUsageErrors) {
  // Status 2 means the arguments were refused; status 1 means they were accepted and the command
  // then failed.
  const struct {
    QStringList args;
    int status;
    const char* message;
  } cases[] = {
      {{"help", "nope"}, 2, "commande inconnue « nope »"},
      {{"help", "check", "svg"}, 2, "Usage : vorn-cli help [COMMANDE]"},
      {{"nope", "--help"}, 2, "commande inconnue « nope »"},
      {{"--helps"}, 2, "commande inconnue « --helps »"},
      // After "--" a --help is an argument like any other: here the input file.
      {{"check", "--", "--help"}, 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace vorn
