#include "support/cli_runner.h"

#include <gtest/gtest.h>

#include <QProcess>

#include "support/gui_app.h"

namespace vorn::test {

CliResult RunCli(const QStringList& args) {
  EnsureGuiApplication();
  QProcess p;
  p.start(VORN_CLI, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardError().toStdString(), p.readAllStandardOutput().toStdString()};
}

CliResult RunCli(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return RunCli(list);
}

}  // namespace vorn::test
