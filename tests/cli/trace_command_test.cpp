// vorn-cli trace: the record of a run as CSV. The lessons of the examples read
// on it stroke by stroke, each line is what `run` saves after the actions cut
// at that step, and the exit statuses are those of run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "sim/step_record.h"
#include "support/cli_runner.h"
#include "support/example_lessons.h"
#include "support/headless_run.h"
#include "support/random_circuit.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

struct Csv {
  std::vector<std::string> header;
  std::vector<std::vector<int>> rows;

  int Column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << "no column " << name;
    return 0;
  }
  int At(int step, const std::string& name) const {
    return rows[static_cast<std::size_t>(step)][static_cast<std::size_t>(Column(name))];
  }
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

Csv ParseCsv(const std::string& text) {
  Csv csv;
  std::istringstream in(text);
  std::string line;
  if (std::getline(in, line)) csv.header = Fields(line);
  while (std::getline(in, line)) {
    std::vector<int> row;
    for (const std::string& f : Fields(line)) row.push_back(std::stoi(f));
    EXPECT_EQ(row.size(), csv.header.size()) << line;
    EXPECT_EQ(row.at(0), static_cast<int>(csv.rows.size())) << "steps numbered from 0";
    csv.rows.push_back(row);
  }
  return csv;
}

Csv Trace(const std::string& file, const std::vector<std::string>& actions) {
  std::vector<std::string> args = {"trace", file};
  args.insert(args.end(), actions.begin(), actions.end());
  const CliResult r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  return ParseCsv(r.out);
}

// A rod moving the same way, over consecutive steps or, slowed by a flow
// control, with steps standing between: from the last step it stood at
// `from` to the step it reached the other end of the stroke.
struct Stroke {
  std::string move;  // "A+" for cylinder 1 going out, "B-" for cylinder 2 coming back
  int from;
  int to;
  bool operator==(const Stroke&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stroke& s) {
  return out << s.move << ' ' << s.from << ".." << s.to;
}

std::vector<Stroke> Strokes(const Csv& csv) {
  int cylinders = 0;
  while (cylinders + 1 < static_cast<int>(csv.header.size()) &&
         csv.header[static_cast<std::size_t>(cylinders + 1)].starts_with("cyl"))
    ++cylinders;
  std::vector<Stroke> strokes;
  for (int step = 0; step + 1 < static_cast<int>(csv.rows.size()); ++step) {
    for (int k = 1; k <= cylinders; ++k) {
      const std::string name = "cyl" + std::to_string(k);
      const int delta = csv.At(step + 1, name) - csv.At(step, name);
      if (delta == 0) continue;
      const std::string move =
          std::string(1, static_cast<char>('A' + k - 1)) + (delta > 0 ? "+" : "-");
      // The cylinder's last stroke goes on if it went the same way.
      Stroke* last = nullptr;
      for (Stroke& s : strokes)
        if (s.move[0] == move[0]) last = &s;
      if (last && last->move == move)
        last->to = step + 1;
      else
        strokes.push_back({move, step, step + 1});
    }
  }
  std::stable_sort(strokes.begin(), strokes.end(),
                   [](const Stroke& a, const Stroke& b) { return a.from < b.from; });
  return strokes;
}

Csv TraceLesson(const std::string& file) {
  return Trace(std::string(VORN_EXAMPLES) + "/" + file, LessonActions(file));
}

TEST(TraceCommand, EachExampleLessonReadsOnItsRecord) {
  struct Lesson {
    const char* file;
    std::vector<Stroke> strokes;
  };
  const std::vector<Lesson> lessons = {
      {"01_simple_effet.vrn", {{"A+", 0, 7}, {"A-", 7, 14}}},
      {"02_commande_pilotee.vrn", {{"A+", 0, 7}, {"A-", 7, 14}}},
      // S1 alone moves B only (OR); S1 and S2 move A too (AND); released, both return.
      {"03_et_ou.vrn", {{"B+", 0, 7}, {"A+", 7, 14}, {"A-", 14, 21}, {"B-", 14, 21}}},
      // The memory holds A out; reset, it returns one step later.
      {"04_memoire.vrn", {{"A+", 0, 7}, {"A-", 8, 15}}},
      // Switched on, the cylinder turns at each limit switch.
      {"05_va_et_vient.vrn", {{"A+", 0, 7}, {"A-", 7, 14}, {"A+", 14, 21}}},
      {"06_sequenceur.vrn", {{"A+", 0, 7}, {"B+", 7, 14}, {"A-", 14, 21}, {"B-", 21, 28}}},
      // As the back-and-forth lesson, the return five steps later: the timer's delay.
      {"07_temporisation.vrn", {{"A+", 0, 7}, {"A-", 12, 19}, {"A+", 19, 26}}},
      // Three cycles, the stop, and after the reset button a fourth.
      {"08_compteur.vrn",
       {{"A+", 0, 7},
        {"A-", 7, 14},
        {"A+", 14, 21},
        {"A-", 21, 28},
        {"A+", 28, 35},
        {"A-", 35, 42},
        {"A+", 45, 52}}},
      // Out one position every three steps from the press before step 1, back in seven.
      {"09_vitesse.vrn", {{"A+", 2, 21}, {"A-", 21, 28}}},
      // "m" pressed with both rods in: the chart's cycle, then the rest.
      {"10_grafcet.vrn", {{"A+", 0, 7}, {"B+", 7, 14}, {"A-", 14, 21}, {"B-", 21, 28}}},
  };
  for (const Lesson& lesson : lessons) {
    SCOPED_TRACE(lesson.file);
    const Csv csv = TraceLesson(lesson.file);
    EXPECT_EQ(static_cast<int>(csv.rows.size()), ClockClicks(LessonActions(lesson.file)) + 1);
    EXPECT_EQ(Strokes(csv), lesson.strokes);
  }
}

// The buttons of the AND/OR lesson and the memory of the memory lesson: a
// button's line holds what the step found, pressed on each step it was
// clicked before; the memory's what the step left.
TEST(TraceCommand, ButtonsAndMemoriesHaveColumns) {
  const Csv andOr = TraceLesson("03_et_ou.vrn");
  // S1 and S2 are elements 1 and 2; the logic cells have no column.
  ASSERT_EQ(andOr.header, (std::vector<std::string>{"step", "cyl1", "cyl2", "valve1", "valve2",
                                                    "button1", "button2"}));
  for (int s = 0; s <= 21; ++s) {
    SCOPED_TRACE(s);
    const int s1 = andOr.At(s, "button1"), s2 = andOr.At(s, "button2");
    EXPECT_EQ(s1, s >= 1 && s <= 14 ? 1 : 0);
    EXPECT_EQ(s2, s >= 8 && s <= 14 ? 1 : 0);
    // The lesson, on one line: A's valve needs both, B's either.
    EXPECT_EQ(andOr.At(s, "valve1"), s1 && s2 ? 2 : 1);
    EXPECT_EQ(andOr.At(s, "valve2"), s1 || s2 ? 2 : 1);
  }

  const Csv memory = TraceLesson("04_memoire.vrn");
  ASSERT_EQ(memory.header,
            (std::vector<std::string>{"step", "cyl1", "valve1", "button1", "button2", "mem1"}));
  for (int s = 0; s <= 15; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(memory.At(s, "button1"), s == 1 ? 1 : 0) << "set, clicked before step 1";
    EXPECT_EQ(memory.At(s, "button2"), s == 8 ? 1 : 0) << "reset, clicked before step 8";
    EXPECT_EQ(memory.At(s, "mem1"), s >= 1 && s <= 7 ? 1 : 0);
  }
}

// Each step of the chart holds while its stroke runs and the chart moves on
// as the stroke reaches its limit switch, back to step 0 at the end.
TEST(TraceCommand, TheGrafcetLessonStepsThroughItsChart) {
  const Csv csv = TraceLesson("10_grafcet.vrn");
  ASSERT_EQ(csv.header.back(), "grafcet");
  std::vector<int> situations;
  for (int s = 0; s < static_cast<int>(csv.rows.size()); ++s)
    if (situations.empty() || situations.back() != csv.At(s, "grafcet"))
      situations.push_back(csv.At(s, "grafcet"));
  EXPECT_EQ(situations, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  const std::vector<int> starts = {0, 7, 14, 21, 28};
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(csv.At(starts[i] + 1, "grafcet"), static_cast<int>((i + 1) % 5)) << starts[i];
}

TEST(TraceCommand, TheSequencerStepsWithItsLimitSwitches) {
  const Csv csv = TraceLesson("06_sequenceur.vrn");
  // The latching start switch (element 1) is a manual device, switched on for
  // step 1 and staying on; the rollers are the limit switches.
  ASSERT_EQ(csv.header,
            (std::vector<std::string>{"step", "cyl1", "cyl2", "valve1", "valve2", "button1",
                                      "switch2", "switch3", "switch4", "switch5", "seq1"}));
  for (int s = 0; s <= 28; ++s) EXPECT_EQ(csv.At(s, "button1"), s == 0 ? 0 : 1) << s;
  // Each stroke runs in its own step of the sequencer, which moves on when
  // the stroke before it reached its limit switch.
  const std::vector<int> starts = {0, 7, 14, 21};
  for (std::size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(csv.At(starts[i] + 1, "seq1"), static_cast<int>(i) + 1) << starts[i];
  // a1 (element 3) is touched exactly while A is out, b1 (element 5) while B is.
  for (int s = 0; s <= 28; ++s) {
    EXPECT_EQ(csv.At(s, "switch3"), csv.At(s, "cyl1") == 9 ? 1 : 0) << s;
    EXPECT_EQ(csv.At(s, "switch5"), csv.At(s, "cyl2") == 9 ? 1 : 0) << s;
  }
}

// The timer of the timer lesson and the counter of the counter lesson: each
// column reads what the rule makes of its input, the roller a1's line.
TEST(TraceCommand, TheLessonsTimerAndCounterCountOnA1) {
  const Csv timed = TraceLesson("07_temporisation.vrn");
  ASSERT_EQ(timed.header, (std::vector<std::string>{"step", "cyl1", "valve1", "button1", "switch2",
                                                    "switch3", "timer1"}));
  for (int s = 0; s <= 26; ++s) {
    SCOPED_TRACE(s);
    // a1 (element 3) touched from step 7, its line on for step 8: the timer
    // counts from step 9 up to its delay of 5, and lets go once a1 is left.
    EXPECT_EQ(timed.At(s, "switch3"), timed.At(s, "cyl1") == 9 ? 1 : 0);
    EXPECT_EQ(timed.At(s, "timer1"), s <= 14 ? std::clamp(s - 8, 0, 5) : 0);
    // The rod stays out until the step the count reaches the delay.
    EXPECT_EQ(timed.At(s, "valve1"), s >= 1 && s <= 12 ? 2 : s >= 20 ? 2 : 1);
  }

  const Csv counted = TraceLesson("08_compteur.vrn");
  // The reset button is element 4; a counter has no memory column.
  ASSERT_EQ(counted.header, (std::vector<std::string>{"step", "cyl1", "valve1", "button4",
                                                      "switch1", "switch2", "counter1"}));
  for (int s = 0; s <= 52; ++s) {
    SCOPED_TRACE(s);
    // One more two steps after each arrival on a1 (element 2), 0 once the reset was on.
    int arrivals = 0;
    for (int a = 1; a + 2 <= s; ++a)
      arrivals += counted.At(a, "switch2") == 1 && counted.At(a - 1, "switch2") == 0;
    EXPECT_EQ(counted.At(s, "button4"), s == 45 ? 1 : 0);
    EXPECT_EQ(counted.At(s, "counter1"), s >= 46 ? 0 : arrivals);
    // At three, the rod stays back on a0 until the reset.
    if (s >= 42 && s <= 45) {
      EXPECT_EQ(counted.At(s, "cyl1"), 2);
    }
  }
  EXPECT_EQ(counted.At(45, "counter1"), 3);
}

// A setting changed in the JSON form and converted back: the trace of the
// lesson's clicks changes as the rules say and in nothing else.
TEST(TraceCommand, ASettingChangedInTheJsonFormChangesTheTraceAsItsRuleSays) {
  TempDir dir;
  struct Case {
    const char* file;
    const char* from;  // the field in the form, once
    const char* to;
    std::vector<std::string> actions;
    std::vector<Stroke> strokes;
  };
  const auto steps = [](int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), "step");
  };
  const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      // Three steps more of delay: the rod comes back three steps later.
      {"07_temporisation.vrn",
       "\"delay\": 5}",
       "\"delay\": 8}",
       join({"element:1"}, steps(29)),
       {{"A+", 0, 7}, {"A-", 15, 22}, {"A+", 22, 29}}},
      // A preset of 4: a fourth cycle before the stop.
      {"08_compteur.vrn",
       "\"preset\": 3}",
       "\"preset\": 4}",
       steps(60),
       {{"A+", 0, 7},
        {"A-", 7, 14},
        {"A+", 14, 21},
        {"A-", 21, 28},
        {"A+", 28, 35},
        {"A-", 35, 42},
        {"A+", 42, 49},
        {"A-", 49, 56}}},
      // A slowdown of 5 on the rod side: out one position every five steps,
      // back as fast as before.
      {"09_vitesse.vrn",
       "\"slowdown\": 3}",
       "\"slowdown\": 5}",
       join(join({"element:1"}, steps(35)), join({"element:2"}, steps(7))),
       {{"A+", 4, 35}, {"A-", 35, 42}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    const std::string json = dir.File("form.json"), changed = dir.File("changed.vrn");
    ASSERT_EQ(RunCli({"convert", std::string(VORN_EXAMPLES) + "/" + k.file, json}).status, 0);
    const std::vector<std::uint8_t> bytes = ReadBytes(json);
    std::string form(bytes.begin(), bytes.end());
    const std::size_t at = form.find(k.from);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(form.find(k.from, at + 1), std::string::npos) << "the field is in the form once";
    form.replace(at, std::string_view(k.from).size(), k.to);
    WriteBytes(json, std::vector<std::uint8_t>(form.begin(), form.end()));
    ASSERT_EQ(RunCli({"convert", json, changed}).status, 0);

    const Csv before = Trace(std::string(VORN_EXAMPLES) + "/" + k.file, k.actions);
    const Csv after = Trace(changed, k.actions);
    EXPECT_EQ(after.header, before.header);
    EXPECT_EQ(Strokes(after), k.strokes);
    EXPECT_NE(Strokes(before), k.strokes);
  }
}

// The actions up to the click on the clock that made step `step`, that click
// included; none for step 0, the state as run mode starts.
std::vector<std::string> CutAtStep(const std::vector<std::string>& actions, int step) {
  std::vector<std::string> cut;
  int steps = 0;
  for (const std::string& a : actions) {
    if (steps == step) break;
    cut.push_back(a);
    steps += a == "step";
  }
  return cut;
}

// The line of step `step` from what `run` saves: the positions the actions
// cut at that step leave in the circuit, and the manual devices as the click
// on the clock that made the step found them (as run mode starts for step 0).
std::vector<int> SavedRow(const Circuit& start, const std::vector<std::string>& actions, int step) {
  std::vector<std::string> cut = CutAtStep(actions, step);
  auto c = std::make_unique<Circuit>(start);
  RunHeadless(*c, cut);
  if (step > 0) cut.pop_back();
  auto found = std::make_unique<Circuit>(start);
  RunHeadless(*found, cut);
  const StepRecord columns(*c);
  std::vector<int> row = {step};
  for (int k = 1; k <= columns.Cylinders(); ++k) row.push_back(c->cylinder[k].position);
  for (int k = 1; k <= columns.Valves(); ++k) row.push_back(c->valve[k].position);
  for (int e : columns.ButtonElements()) row.push_back(found->controlElement[e].position == 2);
  for (int e : columns.SwitchElements()) row.push_back(c->controlElement[e].position == 2);
  for (int k = 1; k <= columns.Memories(); ++k) row.push_back(c->memory[k].position == 2);
  for (int k = 1; k <= columns.Sequencers(); ++k) row.push_back(c->sequencer[k].currentStep);
  return row;
}

TEST(TraceCommand, EveryLineIsWhatRunSavesAfterTheActionsCutAtItsStep) {
  TempDir dir;
  for (unsigned seed : {3u, 17u, 2024u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto c = std::make_unique<Circuit>();
    BuildRandomCircuit(rng, *c);
    const std::vector<std::string> actions = RandomActions(rng, *c, 40);
    const std::string input = dir.File("random.vrn");
    ASSERT_FALSE(SaveCircuitFile(input, *c).has_value());
    // What the file holds, as run starts from it.
    ResetCircuit(*c);
    ASSERT_FALSE(LoadCircuitFile(input, *c).has_value());

    const Csv csv = Trace(input, actions);
    int steps = 0;
    for (const std::string& a : actions) steps += a == "step";
    ASSERT_EQ(static_cast<int>(csv.rows.size()), steps + 1);
    for (int s = 0; s <= steps; ++s)
      EXPECT_EQ(csv.rows[static_cast<std::size_t>(s)], SavedRow(*c, CutAtStep(actions, s), s))
          << "step " << s;

    // The last line against the command itself, when the actions end on the clock.
    if (actions.back() == "step") {
      std::vector<std::string> args = {"run", input, dir.File("out.vrn")};
      args.insert(args.end(), actions.begin(), actions.end());
      ASSERT_EQ(RunCli(args).status, 0);
      auto saved = std::make_unique<Circuit>();
      ResetCircuit(*saved);
      ASSERT_FALSE(LoadCircuitFile(dir.File("out.vrn"), *saved).has_value());
      for (int k = 1; k <= saved->cylinder.count; ++k)
        EXPECT_EQ(csv.At(steps, "cyl" + std::to_string(k)), saved->cylinder[k].position);
    }
  }
}

TEST(TraceCommand, ExitStatusesAsRun) {
  TempDir dir;
  const std::string input = std::string(VORN_EXAMPLES) + "/05_va_et_vient.vrn";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errPart;
  };
  const std::vector<Case> cases = {
      {{"trace"}, 2, "Usage"},
      {{"trace", input}, 2, "Usage"},
      {{"trace", input, "jump"}, 2, "vorn-cli trace : action invalide « jump »"},
      {{"trace", input, "step", "valve:2"}, 2, "valve:2"},
      {{"trace", input, "--zoom", "step"}, 2, "Usage"},
      {{"trace", dir.File("absent.vrn"), "step"}, 1, "Fichier introuvable"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.args.size() > 2 ? k.args[2] : "");
    const CliResult r = RunCli(k.args);
    EXPECT_EQ(r.status, k.status);
    EXPECT_NE(r.err.find(k.errPart), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace vorn::test
