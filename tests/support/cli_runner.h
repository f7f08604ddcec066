// Runs the vorn-cli program (or vorn) with an argument list (no shell sees
// the names) and collects its exit status and outputs.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace vorn::test {

struct CliResult {
  int status;  // the exit code, or -1 when the program crashed or was stopped
  std::string err;
  std::string out;
};

// How to start it, beyond the arguments.
struct CliSetting {
  QString program;  // empty: vorn-cli
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  QString workingFolder;  // empty: the test's own
  int timeoutMs = 60000;  // then the program is stopped
  // Where standard output goes: empty, collected in CliResult::out; or the
  // file so named (/dev/full); or nowhere, descriptor 1 closed; or a pipe
  // whose reader has gone, as `| head` leaves it once it has its lines, with
  // SIGPIPE as a shell leaves it.
  QString outputFile;
  bool outputClosed = false;
  bool outputReaderGone = false;
  // No thread can start: the stack every new thread asks for is larger than
  // the address space (see CanRefuseThreads).
  bool threadsRefused = false;
};

// Whether this process may give a program the stack limit threadsRefused
// sets: root, or a hard limit above it.
bool CanRefuseThreads();

CliResult RunCli(const QStringList& args, const CliSetting& setting = {});
CliResult RunCli(const std::vector<std::string>& args, const CliSetting& setting = {});

// The same with LC_ALL set to `locale` in the program's environment.
CliResult RunCliInLocale(const std::string& locale, const std::vector<std::string>& args);

}  // namespace vorn::test
