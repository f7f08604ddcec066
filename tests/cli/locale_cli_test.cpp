// vorn-cli started in a French environment, whose decimal separator is a
// comma, writes the same files and messages as under "C", and still reads
// the zoom with a decimal point. The commands that draw set the C locale from
// the environment when they make their application object.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "support/circuit_fixtures.h"
#include "support/cli_runner.h"
#include "support/comma_locale.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::CliResult;
using test::RunCliInLocale;
using test::TempDir;

// What a command left: its file, its messages and its exit status. The SVG
// file carries the time of day of the export, which is left out.
struct Outcome {
  int status;
  std::string out, err, file;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "status " << o.status << ", out \"" << o.out << "\", err \"" << o.err << "\", "
            << o.file.size() << " bytes written";
}

TEST(CommaLocaleCli, FilesAndMessagesAreTheSameBytesAsUnderC) {
  ASSERT_TRUE(test::CommaLocale().active())
      << test::CommaLocaleName << " is missing: scripts/deps makes it";
  TempDir dir;
  auto circuit = std::make_unique<Circuit>();
  test::BuildFullSample(*circuit);
  const std::string input = dir.File("plan.vrn");
  ASSERT_FALSE(SaveCircuitFile(input, *circuit).has_value());

  // The commands that write numbers as text or read them, and the picture
  // export with texts in it.
  struct Command {
    std::vector<std::string> args;  // OUT stands for the file written
    const char* ending;
  };
  const std::vector<Command> commands = {
      {{"check", input, "OUT"}, ".vrn"},
      {{"svg", input, "OUT"}, ".svg"},
      {{"png", input, "OUT", "--zoom", "1.5"}, ".png"},
      {{"emf", input, "OUT"}, ".emf"},
      {{"run", input, "OUT", "element:1", "step", "step", "valve:1", "step"}, ".vrn"},
  };
  for (const Command& k : commands) {
    SCOPED_TRACE(k.args[0] + " " + k.args[1]);
    Outcome outcome[2];
    const char* locales[2] = {"C", test::CommaLocaleName};
    for (int i = 0; i < 2; ++i) {
      const std::string out = dir.File(std::string(locales[i]) + k.ending);
      std::vector<std::string> args = k.args;
      for (std::string& a : args)
        if (a == "OUT") a = out;
      const CliResult r = RunCliInLocale(locales[i], args);
      const auto bytes = test::ReadBytes(out);
      outcome[i] = {r.status, r.out, r.err, std::string(bytes.begin(), bytes.end())};
      if (k.args[0] == "svg")
        outcome[i].file =
            std::regex_replace(outcome[i].file, std::regex(" Date       : [0-9:]+"), "");
    }
    EXPECT_EQ(outcome[0].status, 0) << outcome[0].err;
    EXPECT_FALSE(outcome[0].file.empty());
    EXPECT_EQ(outcome[1], outcome[0]);
  }
}

}  // namespace
}  // namespace vorn
