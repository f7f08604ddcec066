#include "support/cli_runner.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QProcess>
#include <csignal>

#include "support/gui_app.h"

namespace vorn::test {

namespace {

QStringList ToQt(const std::vector<std::string>& args) {
  QStringList list;
  for (const std::string& a : args) list << QString::fromStdString(a);
  return list;
}

// A new thread's stack is, by default, as large as the stack limit of the
// process when it started: beyond the whole address space (47 bits), no
// thread can get one, whatever memory the machine has.
constexpr rlim_t UnmappableStack = rlim_t{1} << 48;

// Run in the child between fork and exec: only calls that are safe there.
void PrepareChild(bool outputClosed, bool outputReaderGone, bool threadsRefused) {
  if (outputClosed) close(STDOUT_FILENO);
  if (outputReaderGone) {
    int ends[2];
    if (pipe(ends) == 0) {
      dup2(ends[1], STDOUT_FILENO);
      close(ends[0]);
      close(ends[1]);
    }
    signal(SIGPIPE, SIG_DFL);
  }
  if (threadsRefused) {
    rlimit stack;
    getrlimit(RLIMIT_STACK, &stack);
    stack.rlim_cur = UnmappableStack;
    if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < UnmappableStack)
      stack.rlim_max = UnmappableStack;
    if (setrlimit(RLIMIT_STACK, &stack) != 0) _exit(125);
  }
}

}  // namespace

bool CanRefuseThreads() {
  rlimit stack;
  return geteuid() == 0 || (getrlimit(RLIMIT_STACK, &stack) == 0 &&
                            (stack.rlim_max == RLIM_INFINITY || stack.rlim_max >= UnmappableStack));
}

CliResult RunCli(const QStringList& args, const CliSetting& setting) {
  EnsureGuiApplication();
  QProcess p;
  p.setProcessEnvironment(setting.environment);
  if (!setting.workingFolder.isEmpty()) p.setWorkingDirectory(setting.workingFolder);
  if (!setting.outputFile.isEmpty()) p.setStandardOutputFile(setting.outputFile);
  if (setting.outputClosed || setting.outputReaderGone || setting.threadsRefused) {
    p.setChildProcessModifier(
        [closed = setting.outputClosed, gone = setting.outputReaderGone,
         threads = setting.threadsRefused] { PrepareChild(closed, gone, threads); });
  }
  const QString program = setting.program.isEmpty() ? QString(VORN_CLI) : setting.program;
  p.start(program, args);
  const bool finished = p.waitForFinished(setting.timeoutMs);
  EXPECT_TRUE(finished) << program.toStdString() << ' ' << args.join(' ').toStdString()
                        << " still runs after " << setting.timeoutMs << " ms";
  if (!finished) {
    p.kill();
    p.waitForFinished();
    return {-1, p.readAllStandardError().toStdString(), p.readAllStandardOutput().toStdString()};
  }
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
