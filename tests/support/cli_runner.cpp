#include "support/cli_runner.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/gui_app.h"

namespace vorn::test {

namespace {

QStringList ToQt(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return list;
}

CliResult Run(const QStringList& args, const QProcessEnvironment& environment) {
  EnsureGuiApplication();
  QProcess p;
  p.setProcessEnvironment(environment);
  p.start(VORN_CLI, args);
  EXPECT_TRUE(p.waitForFinished(60000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          p.readAllStandardError().toStdString(), p.readAllStandardOutput().toStdString()};
}

}  // namespace

CliResult RunCli(const QStringList& args) {
  return Run(args, QProcessEnvironment::systemEnvironment());
}

CliResult RunCli(const std::vector<std::string>& args) {
  return RunCli(ToQt(args));
}

CliResult RunCliInLocale(const std::string& locale, const std::vector<std::string>& args) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LC_ALL", QString::fromStdString(locale));
  return Run(ToQt(args), environment);
}

}  // namespace vorn::test
