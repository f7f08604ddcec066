/*
 * Starts the program as a child process, waits for it within the time limit and turns the outcome
 * into a CliResult. The other entry points convert their arguments and settings, then call the
 * QStringList form of RunCli.
 */
#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>

#include "support/gui_app.h"

namespace vorn::test {

namespace {

QStringList ToQt(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return list;
}

}  // namespace

CliResult RunCli(const QStringList& args, const CliSetting& setting) {
  EnsureGuiApplication();
  QProcess p;
  p.setProcessEnvironment(setting.environment);
  if (!setting.workingFolder.isEmpty()) p.setWorkingDirectory(setting.workingFolder);
  if (!setting.outputFile.isEmpty()) p.setStandardOutputFile(setting.outputFile);
  // Runs in the child between fork and exec, so the test process keeps its own standard output.
  if (setting.outputClosed) p.setChildProcessModifier([] { close(STDOUT_FILENO); });
  p.start(VORN_CLI, args);
  const bool finished = p.waitForFinished(setting.timeoutMs);
  EXPECT_TRUE(finished) << "vorn-cli " << args.join(' ').toStdString() << " still runs after "
                        << setting.timeoutMs << " ms";
  if (!finished) {
    // The second wait lets the killed process end, so that what it wrote before can still be
    // collected.
    p.kill();
    p.waitForFinished();
    return {-1, p.readAllStandardError().toStdString(), p.readAllStandardOutput().toStdString()};
  }
  // After a crash the exit code means nothing, hence the -1.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardError().toStdString(), p.readAllStandardOutput().toStdString()};
}

CliResult RunCli(const std::vector<std::string>& args, const CliSetting& setting) {
  return RunCli(ToQt(args), setting);
}

CliResult RunCliInLocale(const std::string& locale, const std::vector<std::string>& args) {
  CliSetting setting;
  // Added to a copy of the test's environment; LC_ALL takes precedence over LANG and the other LC_
  // variables.
  setting.environment.insert("LC_ALL", QString::fromStdString(locale));
  return RunCli(ToQt(args), setting);
}

}  // namespace vorn::test
