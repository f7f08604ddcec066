// Runs the vorn-cli program with an argument list (no shell sees the names)
// and collects its exit status and outputs.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

namespace vorn::test {

struct CliResult {
  int status;  // the exit code, or -1 when the program crashed
  std::string err;
  std::string out;
};

CliResult RunCli(const QStringList& args);
CliResult RunCli(const std::vector<std::string>& args);

// The same with LC_ALL set to `locale` in the program's environment.
CliResult RunCliInLocale(const std::string& locale, const std::vector<std::string>& args);

}  // namespace vorn::test
