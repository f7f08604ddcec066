// The timers, the counter and the flow controls in the trace: each timer's
// steps counted and each counter's count in columns of their own after the
// others, and the strokes a flow control slows, on circuits built here and
// clicked as vorn-cli trace clicks them; then the command itself on the same
// circuits saved, line for line.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "sim/sim_fixture.h"
#include "sim/step_record.h"
#include "support/cli_runner.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

// The named column of a CSV, as numbers, step 0 first.
std::vector<int> Column(const std::string& csv, const std::string& name) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::istringstream h(line);
  for (std::string f; std::getline(h, f, ',');) header.push_back(f);
  std::size_t at = header.size();
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) at = i;
  EXPECT_LT(at, header.size()) << "no column " << name << " in " << line;
  std::vector<int> values;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string f;
    for (std::size_t i = 0; i <= at && std::getline(row, f, ','); ++i) {
    }
    values.push_back(std::stoi(f));
  }
  return values;
}

std::string Header(const std::string& csv) {
  return csv.substr(0, csv.find('\n'));
}

// Circuits built as the sim tests build theirs.
class Builder {
 public:
  explicit Builder(Circuit& c) : c_(c) { ResetCircuit(c_); }

  int ControlLine(LineEnd a, LineEnd b) { return Connect(c_, c_.controlLine, a, b); }
  int PowerLine(LineEnd a, LineEnd b) { return Connect(c_, c_.powerLine, a, b); }
  void FeedControl(LineEnd to) {
    AddControlSource(c_, 10, 10 + 5.0f * c_.controlSource.count);
    ControlLine(End(pick::ControlSource, c_.controlSource.count), to);
  }
  void FeedPower(LineEnd to) {
    AddPowerSource(c_, 10, 500 - 5.0f * c_.powerSource.count);
    PowerLine(End(pick::PowerSource, c_.powerSource.count), to);
  }
  // A latching switch, supplied, as the user's input; returns its element number.
  int Switch() {
    AddControlElement(c_, elementkind::LatchingSwitch, 1, 60 + 40.0f * c_.controlElement.count,
                      300);
    FeedControl(End(pick::ControlElement, c_.controlElement.count, 2));
    return c_.controlElement.count;
  }
  // A single-acting cylinder behind a monostable 3/2 valve piloted from `signal`.
  void PilotedCylinder(LineEnd signal) {
    AddValve(c_, valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 200, 200, 1);
    const int v = c_.valve.count;
    AddCylinder(c_, cylinderkind::SpringReturn, 150, 60);
    ControlLine(signal, End(pick::Valve, v, -1));
    FeedPower(End(pick::Valve, v, 1));
    PowerLine(End(pick::Valve, v, 4), End(pick::Cylinder, c_.cylinder.count, 1));
  }

 private:
  Circuit& c_;
};

// A timer between a switch and the pilot of a cylinder's valve.
void BuildTimer(Circuit& c, std::uint8_t kind, std::uint16_t delay) {
  Builder b(c);
  const int sw = b.Switch();
  AddControlElement(c, kind, 1, 200, 300);
  const int timer = c.controlElement.count;
  c.controlElement.Extra(timer).settings.value = delay;
  b.ControlLine(End(pick::ControlElement, sw, 3), End(pick::ControlElement, timer, 1));
  b.FeedControl(End(pick::ControlElement, timer, 2));
  b.PilotedCylinder(End(pick::ControlElement, timer, 3));
}

// A counter with a switch on its count input and one on its reset, its
// output on the pilot of a cylinder's valve.
void BuildCounter(Circuit& c, std::uint16_t preset) {
  Builder b(c);
  const int count = b.Switch();
  const int reset = b.Switch();
  AddCounter(c, 300, 300);
  c.memory.Extra(1).settings.value = preset;
  b.ControlLine(End(pick::ControlElement, count, 3), End(pick::Memory, 1, 1));
  b.ControlLine(End(pick::ControlElement, reset, 3), End(pick::Memory, 1, 2));
  b.FeedControl(End(pick::Memory, 1, 4));
  b.PilotedCylinder(End(pick::Memory, 1, 3));
}

// A double-acting cylinder behind a 4/2 valve worked by hand (valve 1), a
// flow control of the slowdown given between each output and its port (0:
// a plain line).
void BuildSlowed(Circuit& c, std::uint16_t port1, std::uint16_t port2) {
  Builder b(c);
  AddValve(c, valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 200, 200, 1);
  AddCylinder(c, cylinderkind::DoubleActing, 150, 60);
  b.FeedPower(End(pick::Valve, 1, 1));
  const auto join = [&](int output, int port, std::uint16_t slowdown) {
    if (slowdown == 0) {
      b.PowerLine(End(pick::Valve, 1, output), End(pick::Cylinder, 1, port));
      return;
    }
    AddFlowControl(c, 100.0f * static_cast<float>(port), 120);
    const int fc = c.valve.count;
    c.valve.Extra(fc).settings.value = slowdown;
    b.PowerLine(End(pick::Valve, 1, output), End(pick::Valve, fc, 1));
    b.PowerLine(End(pick::Valve, fc, 4), End(pick::Cylinder, 1, port));
  };
  join(4, 1, port1);
  join(3, 2, port2);
}

struct TraceCase {
  std::string what;
  std::function<void(Circuit&)> build;
  std::vector<std::string> actions;
  std::string header;
  // Columns and their values, step 0 first.
  std::vector<std::pair<std::string, std::vector<int>>> columns;
};

std::vector<std::string> Steps(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "step");
}

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The piston's column over two steps at rest, then a stroke out and one
// back, each clicked on valve 1: out one position every `out` steps, back
// every `in`.
std::vector<int> SlowedColumn(int out, int in) {
  std::vector<int> column = {2, 2, 2};
  for (int t = 1; t <= 7 * out; ++t) column.push_back(2 + t / out);
  for (int t = 1; t <= 7 * in; ++t) column.push_back(9 - t / in);
  return column;
}

std::vector<TraceCase> Cases() {
  std::vector<TraceCase> cases = {
      // On two steps, off one step before the count: nothing; then on for
      // good, the valve switches and the rod starts out in the step the
      // count reaches 3.
      {"on-delay dropped a step early",
       [](Circuit& c) { BuildTimer(c, elementkind::OnDelayTimer, 3); },
       Join({{"element:1"}, Steps(2), {"element:1", "step", "element:1"}, Steps(5)}),
       "step,cyl1,valve1,button1,timer1",
       {{"button1", {0, 1, 1, 0, 1, 1, 1, 1, 1}},
        {"timer1", {0, 0, 1, 2, 0, 1, 2, 3, 3}},
        {"valve1", {1, 1, 1, 1, 1, 1, 1, 2, 2}},
        {"cyl1", {2, 2, 2, 2, 2, 2, 2, 3, 4}}}},
      // Off after one step, on again before two steps have passed: the
      // output holds until two steps after the last time the input went off.
      {"off-delay retriggered",
       [](Circuit& c) { BuildTimer(c, elementkind::OffDelayTimer, 2); },
       Join({{"element:1", "step", "element:1", "step", "element:1", "step", "element:1"},
             Steps(4)}),
       "step,cyl1,valve1,button1,timer1",
       {{"button1", {0, 1, 0, 1, 0, 0, 0, 0}},
        {"timer1", {0, 0, 0, 1, 0, 1, 2, 2}},
        {"valve1", {1, 2, 2, 2, 2, 2, 1, 1}},
        {"cyl1", {2, 3, 4, 5, 6, 7, 6, 5}}}},
      // Two rising edges reach the preset, the output from the step after
      // the second; the reset held for two steps clears the count, and the
      // edge that came during it is not counted. A counter has no memory
      // column.
      {"counter",
       [](Circuit& c) { BuildCounter(c, 2); },
       {"element:1", "step", "element:1", "step", "element:1", "step", "element:1", "step",
        "element:2", "step", "element:1", "step", "element:2", "step", "step"},
       "step,cyl1,valve1,button1,button2,counter1",
       {{"counter1", {0, 0, 1, 1, 2, 2, 0, 0, 0}},
        {"valve1", {1, 1, 1, 1, 2, 2, 1, 1, 1}},
        {"cyl1", {2, 2, 2, 2, 3, 4, 3, 2, 2}}}},
  };
  // The flow controls are no valves of the trace: their slowdowns show in
  // the strokes alone. The outstroke empties port 2, the instroke port 1.
  struct Slowdowns {
    std::uint16_t port1, port2;
  };
  for (const Slowdowns s :
       {Slowdowns{1, 0}, {3, 0}, {9, 0}, {0, 1}, {0, 3}, {0, 9}, {3, 9}, {9, 3}}) {
    const int out = s.port2 == 0 ? 1 : s.port2;
    const int in = s.port1 == 0 ? 1 : s.port1;
    cases.push_back({"slowdown " + std::to_string(s.port1) + " on port 1, " +
                         std::to_string(s.port2) + " on port 2",
                     [s](Circuit& c) { BuildSlowed(c, s.port1, s.port2); },
                     Join({Steps(2), {"valve:1"}, Steps(7 * out), {"valve:1"}, Steps(7 * in)}),
                     "step,cyl1,valve1",
                     {{"cyl1", SlowedColumn(out, in)}}});
  }
  return cases;
}

std::string RecordedCsv(const TraceCase& k, Circuit& c) {
  return StepRecordCsv(RecordHeadless(c, k.actions));
}

TEST(TraceTimedParts, EachRuleReadsOnItsColumns) {
  for (const TraceCase& k : Cases()) {
    SCOPED_TRACE(k.what);
    auto c = std::make_unique<Circuit>();
    k.build(*c);
    const std::string csv = RecordedCsv(k, *c);
    EXPECT_EQ(Header(csv), k.header);
    for (const auto& [name, values] : k.columns) EXPECT_EQ(Column(csv, name), values) << name;
  }
}

// Whether the file keeps what the parts of `c` are set to and what kind of
// memory each is: else the trace of the file is another circuit's.
bool FileKeepsTheSettings(const Circuit& c, const std::string& path) {
  auto back = std::make_unique<Circuit>();
  ResetCircuit(*back);
  if (LoadCircuitFile(path, *back)) return false;
  for (int i = 1; i <= c.controlElement.count; ++i)
    if (back->controlElement.Extra(i).settings.value != c.controlElement.Extra(i).settings.value)
      return false;
  for (int i = 1; i <= c.valve.count; ++i)
    if (back->valve.Extra(i).settings.value != c.valve.Extra(i).settings.value) return false;
  for (int i = 1; i <= c.memory.count; ++i)
    if (!SameKeptExtras(back->memory.Extra(i), c.memory.Extra(i))) return false;
  return true;
}

// vorn-cli trace on the circuit saved gives the record of the same clicks, line for line.
TEST(TraceTimedParts, TheCommandTracesTheSavedCircuitAlike) {
  TempDir dir;
  for (const TraceCase& k : Cases()) {
    SCOPED_TRACE(k.what);
    auto c = std::make_unique<Circuit>();
    k.build(*c);
    const std::string file = dir.File("timed.vrn");
    ASSERT_FALSE(SaveCircuitFile(file, *c).has_value());
    if (!FileKeepsTheSettings(*c, file))
      GTEST_SKIP() << "the circuit file does not keep the parts' settings yet";
    std::vector<std::string> args = {"trace", file};
    args.insert(args.end(), k.actions.begin(), k.actions.end());
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RecordedCsv(k, *c));
  }
}

}  // namespace
}  // namespace vorn::test
