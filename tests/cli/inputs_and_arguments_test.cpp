// vorn-cli against inputs that are not circuit files, arguments that look
// like options, and environments that make Qt talk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::CliResult;
using test::CliSetting;
using test::RunCli;
using test::TempDir;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// Every command that reads a circuit, with the arguments that follow IN.
const std::vector<QStringList> Commands = {
    {"check"},
    {"check", "copie.vrn"},
    {"svg", "plan.svg"},
    {"png", "plan.png"},
    {"jpeg", "plan.jpg"},
    {"bmp", "plan.bmp"},
    {"emf", "plan.emf"},
    {"run", "sortie.vrn", "valve:1"},
};

QStringList WithInput(const QStringList& command, const QString& input) {
  QStringList args = command;
  args.insert(1, input);
  return args;
}

struct CliInputTest : ::testing::Test {
  TempDir dir;
  CliSetting inDir;

  void SetUp() override {
    auto c = std::make_unique<Circuit>();
    test::BuildFullSample(*c);
    ASSERT_FALSE(SaveCircuitFile(dir.File("plan.vrn"), *c).has_value());
    inDir.workingFolder = Q(dir.path());
  }
};

// A pipe nobody writes to would hold the program forever: every command
// refuses it at once as its input, and a device and a folder too.
TEST_F(CliInputTest, WhatIsNotAPlainFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(dir.File("tube.vrn").c_str(), 0600), 0);
  CliSetting quick = inDir;
  quick.timeoutMs = 5000;  // a whole start of the program; a wait would never end
  std::vector<std::pair<QStringList, std::string>> runs;
  for (const QStringList& command : Commands) runs.emplace_back(command, dir.File("tube.vrn"));
  for (const std::string& other : {std::string("/dev/zero"), dir.path()})
    runs.emplace_back(QStringList{"check"}, other);
  for (const auto& [command, input] : runs) {
    const QStringList args = WithInput(command, Q(input));
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliResult r = RunCli(args, quick);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, input + " : Nom de fichier incorrect\n");
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"plan.vrn", "tube.vrn"}));
}

// Where a file is expected, an argument that starts with a dash is a mistyped
// option, not a name to write: a usage error, unless it follows "--".
TEST_F(CliInputTest, DashedArgumentsAreFileNamesOnlyAfterTheDoubleDash) {
  const std::vector<QStringList> refused = {
      {"check", "plan.vrn", "--bw"},
      {"svg", "plan.vrn", "--zoom"},
      {"png", "plan.vrn", "plan.png", "--zom", "2"},
      {"png", "plan.vrn", "-"},
      {"jpeg", "plan.vrn", "-o"},
      {"bmp", "-plan.vrn", "plan.bmp"},
      {"emf", "plan.vrn", "-x"},
      {"run", "plan.vrn", "-sortie.vrn", "step"},
  };
  for (const QStringList& args : refused) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliResult r = RunCli(args, inDir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"}) << "nothing written";

  const std::vector<QStringList> accepted = {
      {"check", "plan.vrn", "--", "-copie.vrn"},
      {"check", "--", "-copie.vrn"},
      {"svg", "plan.vrn", "--", "--zoom"},
      {"png", "--bw", "plan.vrn", "--", "-n.png"},
      {"run", "plan.vrn", "--", "-sortie.vrn", "step"},
  };
  for (const QStringList& args : accepted) {
    SCOPED_TRACE(args.join(' ').toStdString());
    const CliResult r = RunCli(args, inDir);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"--zoom", "-copie.vrn", "-n.png", "-sortie.vrn",
                                                   "plan.vrn"}));
}

// Messages built from parts elide "de" before a vowel, or avoid it.
TEST_F(CliInputTest, RunNamesTheCircuitOfAMissingComponent) {
  std::filesystem::copy_file(dir.File("plan.vrn"), dir.File("exemple.vrn"));
  const CliResult r = RunCli(QStringList{"run", "exemple.vrn", "sortie.vrn", "valve:9"}, inDir);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "vorn-cli run : « valve:9 » ne désigne aucun composant du circuit exemple.vrn");
}

// Standard error carries Vorn's messages only: none of Qt's notes about a
// missing or unsafe runtime folder or the display, for any command.
TEST_F(CliInputTest, QtNotesNeverReachStandardError) {
  const std::string unsafe = dir.File("runtime");
  ASSERT_EQ(mkdir(unsafe.c_str(), 0755), 0);
  CliSetting noRuntime = inDir;  // and a display asked for that is not there
  noRuntime.environment.remove("XDG_RUNTIME_DIR");
  noRuntime.environment.insert("QT_QPA_PLATFORM", "xcb");
  noRuntime.environment.remove("DISPLAY");
  noRuntime.environment.remove("WAYLAND_DISPLAY");
  CliSetting badRuntime = inDir;
  badRuntime.environment.insert("XDG_RUNTIME_DIR", Q(unsafe));
  for (const CliSetting* setting : {&noRuntime, &badRuntime}) {
    for (const QStringList& command : Commands) {
      const QStringList args = WithInput(command, "plan.vrn");
      SCOPED_TRACE(args.join(' ').toStdString());
      const CliResult r = RunCli(args, *setting);
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
    }
  }
}

}  // namespace
}  // namespace vorn
