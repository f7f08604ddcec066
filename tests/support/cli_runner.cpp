#include "support/cli_runner.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "support/gui_app.h"

namespace vorn::test {

CliResult RunCli(const QStringList& args, const CliSetting& setting) {
  EnsureGuiApplication();
  QProcess p;
  p.setProcessEnvironment(setting.environment);
  if (!setting.workingFolder.isEmpty()) p.setWorkingDirectory(setting.workingFolder);
  p.start(VORN_CLI, args);
  const bool finished = p.waitForFinished(setting.timeoutMs);
  EXPECT_TRUE(finished) << "vorn-cli " << args.join(' ').toStdString() << " still runs after "
                        << setting.timeoutMs << " ms";
  if (!finished) {
    p.kill();
    p.waitForFinished();
    return {-1, p.readAllStandardError().toStdString()};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardError().toStdString()};
}

CliResult RunCli(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return RunCli(list);
}

}  // namespace vorn::test
