/*
 * Checks how the window program's command line is split at the first "--" and put together again
 * after the toolkit has taken its options. ReadWindowCommandLine reads the full argv first, and
 * its result is kept; FileArguments then joins that result with the shortened argv. Argv supplies
 * both with the argc and argv a main function would get.
 */
#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorn {
namespace {

// Owns the words and the array that points into them. It must not be copied: the copy's pointers
// would still lead into the first one's strings.
struct Argv {
  explicit Argv(std::vector<std::string> words) : strings(std::move(words)) {
    for (std::string& s : strings) pointers.push_back(s.data());
    // The closing null is part of the argv convention but not of argc: three words give argc 3 and
    // four pointers.
    pointers.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(strings.size()); }
  std::vector<std::string> strings;
  std::vector<char*> pointers;
};

TEST(WindowCommandLine, HelpAndVersionOnlyBeforeTheDoubleDash) {
  using R = CommandLineRequest;
  // toolkitCount includes the program name and stops before the first "--", so "vorn -style fusion
  // -- -platform" gives 3.
  const struct {
    std::vector<std::string> argv;
    CommandLineRequest request;
    int toolkitCount;
    std::vector<std::string> afterDoubleDash;
  } cases[] = {
      {{"vorn"}, R::OpenWindow, 1, {}},
      {{"vorn", "plan.vrn"}, R::OpenWindow, 2, {}},
      {{"vorn", "--help"}, R::Help, 2, {}},
      {{"vorn", "-h"}, R::Help, 2, {}},
      {{"vorn", "--version"}, R::Version, 2, {}},
      {{"vorn", "plan.vrn", "--version"}, R::Version, 3, {}},
      {{"vorn", "--version", "--help"}, R::Version, 3, {}},  // the first one wins
      {{"vorn", "-platform", "xcb", "--help"}, R::Help, 4, {}},
      {{"vorn", "--", "--help"}, R::OpenWindow, 1, {"--help"}},
      {{"vorn", "--", "-h", "--version"}, R::OpenWindow, 1, {"-h", "--version"}},
      {{"vorn", "-style", "fusion", "--", "-platform"}, R::OpenWindow, 3, {"-platform"}},
      {{"vorn", "--", "--"}, R::OpenWindow, 1, {"--"}},  // only the first one separates
      {{"vorn", "--", ""}, R::OpenWindow, 1, {""}},
      {{"vorn", "--helps", "-help"}, R::OpenWindow, 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.argv));
    Argv argv(c.argv);
    const WindowCommandLine read = ReadWindowCommandLine(argv.argc(), argv.pointers.data());
    EXPECT_EQ(read.request, c.request);
    EXPECT_EQ(read.toolkitArgumentCount, c.toolkitCount);
    EXPECT_EQ(read.afterDoubleDash, c.afterDoubleDash);
  }
}

// The toolkit removes its options from the leading arguments and shortens
// their count; what it leaves comes first, then everything after "--".
TEST(WindowCommandLine, FileArgumentsFollowWhatTheToolkitLeft) {
  Argv argv({"vorn", "-platform", "xcb", "plan", "--", "-platform", "--help"});
  const WindowCommandLine read = ReadWindowCommandLine(argv.argc(), argv.pointers.data());
  ASSERT_EQ(read.toolkitArgumentCount, 4);

  // As QApplication leaves argv after taking "-platform xcb".
  Argv left({"vorn", "plan"});
  EXPECT_EQ(FileArguments(left.argc(), left.pointers.data(), read),
            (std::vector<std::string>{"plan", "-platform", "--help"}));

  Argv nameOnly({"vorn"});
  // After "--" a leading dash no longer makes an option, so "-x.vrn" must come out as a file name.
  Argv dashesOnly({"vorn", "--", "-x.vrn"});
  const WindowCommandLine onlyAfter =
      ReadWindowCommandLine(dashesOnly.argc(), dashesOnly.pointers.data());
  EXPECT_EQ(FileArguments(1, nameOnly.pointers.data(), onlyAfter),
            (std::vector<std::string>{"-x.vrn"}));
  // With nothing read after "--" and only the program name left, the list is empty: the name
  // itself is not a file argument.
  EXPECT_TRUE(FileArguments(1, nameOnly.pointers.data(), WindowCommandLine{}).empty());
}

}  // namespace
}  // namespace vorn
