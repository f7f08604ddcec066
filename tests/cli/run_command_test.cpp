// vorn-cli run: the same clicks as through the window, or as in-process, give
// the same file, the cylinder warnings come on standard error, and the exit
// statuses.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "run/run_mode_fixture.h"
#include "sim/sim_texts.h"
#include "support/cli_runner.h"
#include "support/gui_app.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

using test::CliResult;
using test::RunCli;

// Splits on newlines without an empty entry for the final one: "a\nb\n" gives two entries and an
// empty text none, so the result can be compared entry by entry with a list of messages.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets its own directory holding only plan.vrn, so a listing of that directory shows
// exactly what a command wrote.
class RunCommandTest : public RunModeTest {
 protected:
  void SetUp() override {
    BuildExample();
    AddValve(c, valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 400, 300,
             1);  // push button and detent, fed, output unused
    // Devices are numbered from 1, so the count just after adding is the new valve's own number.
    // It is 2 here, which the command's arguments spell out as "valve:2".
    detentValve = c.valve.count;
    FeedPower(End(pick::Valve, detentValve, 1));
    AddCylinder(c, cylinderkind::DoubleActing, 300,
                400);  // double-acting, never fed: a warning every step
    input = dir.File("plan.vrn");
    // A value returned by SaveCircuitFile means failure. A fatal failure in SetUp keeps the test
    // body from running without its input.
    ASSERT_FALSE(SaveCircuitFile(input, c).has_value());
  }

  TempDir dir;
  std::string input;
  int detentValve = 0;
};

TEST_F(RunCommandTest, SavesWhatTheSameClicksInTheWindowSave) {
  // Through the window: the file loaded, then clicks at the devices' pixels.
  ResetCircuit(c);
  // The window side starts from the same file as the command, not from the circuit built in SetUp,
  // so both runs begin with exactly what the file holds.
  ASSERT_FALSE(LoadCircuitFile(input, c).has_value());
  ClickElement(button);
  ClickValve(detentValve);
  ClickClock();
  ClickValve(valve);  // piloted: ignored
  ClickClock();
  // Three clicks with no step between them: the command is given all three as well, so a run that
  // merged or dropped repeated clicks would end in another state.
  ClickElement(button);
  ClickElement(button);
  ClickElement(button);
  ClickClock();
  RightPress();
  // The clicks above wait in the host's queue until RunMode takes them. The empty queue checked
  // next shows that none was left unplayed.
  RunMode(ws);
  ASSERT_EQ(host.PendingEvents(), 0u);
  const std::string expected = dir.File("window.vrn");
  ASSERT_FALSE(SaveCircuitFile(expected, c).has_value());
  std::vector<std::string> warnings;
  // The host records other status texts too; the colour red tells the warnings apart.
  for (const ShownStatus& s : host.statuses)
    if (s.colour == Red) warnings.push_back(s.text);
  // One warning for each of the three clock clicks, from the cylinder that is never fed. Being
  // fatal, this check also keeps warnings[0] below in range.
  ASSERT_EQ(warnings.size(), 3u);

  const std::string output = dir.File("cli.vrn");
  // One argument for each click above, in the same order: element:1 is the button, valve:2 the
  // detent valve, valve:1 the piloted one and step the clock. The right press has no counterpart,
  // as the run ends with the list.
  const CliResult r = RunCli({"run", input, output, "element:1", "valve:2", "step", "valve:1",
                              "step", "element:1", "element:1", "element:1", "step"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(output), ReadBytes(expected));
  // Without this, the equality above would also hold if both sides ignored every click.
  EXPECT_NE(ReadBytes(output), ReadBytes(input)) << "the run changed the circuit";
  // Compares number, order and text, so any further output on standard error fails here too.
  EXPECT_EQ(Lines(r.err), warnings);
  EXPECT_EQ(warnings[0], simtext::NoChamberFed);
}

// The example lessons run in-process through the same calls; this ties them
// to the command once, on the lesson with the most kinds of device.
TEST(RunCommand, SavesWhatTheSameClicksInProcessGive) {
  const std::string input = std::string(VORN_EXAMPLES) + "/06_sequenceur.vrn";
  std::vector<std::string> actions = {"step", "element:1"};
  // With the step before the first click and the 12 after the second, the run makes 33 steps: 1
  // before element 1 is clicked, 20 between its two clicks and 12 after.
  for (int i = 0; i < 20; ++i) actions.push_back("step");
  actions.push_back("element:1");
  for (int i = 0; i < 12; ++i) actions.push_back("step");

  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  ASSERT_FALSE(LoadCircuitFile(input, *c).has_value());
  // Plays the actions on the circuit in place, so afterwards it holds the final state that the
  // command's file must match.
  RunHeadless(*c, actions);

  TempDir dir;
  const std::string output = dir.File("cli.vrn");
  std::vector<std::string> args = {"run", input, output};
  args.insert(args.end(), actions.begin(), actions.end());
  const CliResult r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadBytes(output), SerializeCircuit(*c));
  EXPECT_NE(ReadBytes(output), ReadBytes(input)) << "the run changed the circuit";
}

TEST_F(RunCommandTest, ExitStatuses) {
  const std::string out = dir.File("out.vrn");
  struct Case {
    std::vector<std::string> args;
    int status;
    // Only a part of the message is looked for: for a wrong action, the argument itself, so the
    // user can see which one was refused.
    std::string errPart;
  };
  // Status 2 covers arguments that are malformed or out of range, 1 a file that cannot be read or
  // written. A valid "step" before a wrong action does not help: the whole list is refused. The
  // upper bound depends on the circuit: valve:3 is well formed but exceeds its two valves.
  const std::vector<Case> cases = {
      {{"run"}, 2, "Usage"},
      {{"run", input, out}, 2, "Usage"},
      {{"run", input, out, "jump"}, 2, "jump"},
      {{"run", input, out, "step", "valve:"}, 2, "valve:"},
      {{"run", input, out, "valve:1x"}, 2, "valve:1x"},
      {{"run", input, out, "cylinder:1"}, 2, "cylinder:1"},
      {{"run", input, out, "valve:0"}, 2, "valve:0"},
      {{"run", input, out, "step", "valve:3"}, 2, "valve:3"},  // two valves
      {{"run", input, out, "element:-1"}, 2, "element:-1"},
      {{"run", input, out, "element:2"}, 2, "element:2"},
      {{"run", input, out, "valve:99999"}, 2, "valve:99999"},
      {{"run", dir.File("absent.vrn"), out, "step"}, 1, "Fichier introuvable"},
      {{"run", input, dir.File("no/such/folder.vrn"), "step"}, 1, "folder.vrn"},
  };
  for (const Case& k : cases) {
    std::string line;
    for (const std::string& a : k.args) line += a + " ";
    SCOPED_TRACE(line);
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_NE(r.err.find(k.errPart), std::string::npos) << r.err;
    // The exact listing excludes a partial output or a leftover temporary file as well as out.vrn
    // itself.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"plan.vrn"}) << "nothing written";
  }

  // The same output path with valid actions succeeds, so the refusals above came from their
  // arguments and not from the path.
  const CliResult ok = RunCli({"run", input, out, "element:1", "step"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"out.vrn", "plan.vrn"}));
}

}  // namespace
}  // namespace vorn::test
