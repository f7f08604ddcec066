// vorn-cli convert: both directions chosen by the extensions, the examples
// coming back byte for byte, and a refused input writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using test::RunCli;
using test::TempDir;

std::string Text(const std::vector<std::uint8_t>& b) {
  return {b.begin(), b.end()};
}

TEST(ConvertCommand, EveryExampleGoesToJsonAndBackByteForByte) {
  TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(VORN_EXAMPLES)) {
    if (entry.path().extension() != ".vrn") continue;
    const std::string in = entry.path().string();
    SCOPED_TRACE(in);
    const auto toJson = RunCli({"convert", in, dir.File("plan.JSON")});
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    EXPECT_TRUE(toJson.err.empty() && toJson.out.empty());
    const auto back = RunCli({"convert", dir.File("plan.JSON"), dir.File("back.vrn")});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(test::ReadBytes(dir.File("back.vrn")), test::ReadBytes(in));
  }
  // The pinned forms of the samples, as the command writes them, and back.
  for (const std::string sample : {"/format2", "/format3"}) {
    SCOPED_TRACE(sample);
    const std::string vrn = std::string(VORN_TEST_DATA) + sample + ".vrn";
    ASSERT_EQ(RunCli({"convert", vrn, dir.File("f.json")}).status, 0);
    EXPECT_EQ(test::ReadBytes(dir.File("f.json")),
              test::ReadBytes(std::string(VORN_TEST_DATA) + sample + ".json"));
    ASSERT_EQ(RunCli({"convert", dir.File("f.json"), dir.File("f.vrn")}).status, 0);
    EXPECT_EQ(test::ReadBytes(dir.File("f.vrn")), test::ReadBytes(vrn));
  }
}

// A refused input leaves the output as it was; a wrong extension is a usage error.
TEST(ConvertCommand, RefusedInputsWriteNothing) {
  TempDir dir;
  const std::string out = dir.File("out.vrn");
  test::WriteBytes(out, {'o', 'l', 'd'});
  test::WriteBytes(dir.File("bad.json"),
                   std::vector<std::uint8_t>{'{', '"', 'f', 'o', 'r', 'm', 'a', 't', '"', ':', ' ',
                                             '1', ',', ' ', '"', 'x', '"', ':', ' ', '1', '}'});
  test::WriteBytes(dir.File("short.vrn"), {1, 2, 3});
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"convert", dir.File("bad.json"), out}, 1, dir.File("bad.json") + " : x : champ inconnu\n"},
      {{"convert", dir.File("short.vrn"), dir.File("out.json")},
       1,
       dir.File("short.vrn") + " : Lecture au-delà de la fin de fichier\n"},
      {{"convert", dir.File("absent.json"), out},
       1,
       dir.File("absent.json") + " : Fichier introuvable\n"},
      {{"convert", dir.File("bad.json"), dir.File("out.txt")},
       2,
       "vorn-cli convert : « " + dir.File("out.txt") +
           " » n'a pas une extension connue (.vrn ou .json)\n"
           "Usage :\n  vorn-cli convert IN.vrn OUT.json | IN.json OUT.vrn\n"},
      {{"convert", dir.File("bad.json")},
       2,
       "Usage :\n  vorn-cli convert IN.vrn OUT.json | IN.json OUT.vrn\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(Text(test::ReadBytes(out)), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.json")));
  }
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.json", "out.vrn", "short.vrn"}));
}

}  // namespace
}  // namespace vorn
