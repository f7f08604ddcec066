// The chart's edits: each case is the whole chart after it, written as its
// steps (number, * when initial, actions) and its transitions (number, the
// places of the steps before and after, receptivity), so that a link left
// pointing at the wrong place after a removal shows; every refusal gives its
// French message and leaves every byte of the chart as it was.
#include "grafcet/chart_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "grafcet/chart_text.h"

namespace vorn {
namespace {

std::string Describe(const Grafcet& g) {
  std::string out;
  for (int i = 1; i <= g.stepCount; ++i) {
    const GrafcetStep& s = g.step[static_cast<std::size_t>(i)];
    out += (i > 1 ? " " : "") + std::to_string(s.number) + (s.initial ? "*" : "");
    for (int k = 0; k < s.actionCount; ++k)
      out += (k == 0 ? "[" : ",") + std::string(TextOf(s.actions[static_cast<std::size_t>(k)]));
    if (s.actionCount > 0) out += "]";
  }
  out += " |";
  for (int i = 1; i <= g.transitionCount; ++i) {
    const GrafcetTransition& t = g.transition[static_cast<std::size_t>(i)];
    out += (i > 1 ? " ; t" : " t") + std::to_string(t.number) + ":";
    for (int k = 0; k < t.beforeCount; ++k)
      out += (k ? "," : "") + std::to_string(t.before[static_cast<std::size_t>(k)]);
    out += ">";
    for (int k = 0; k < t.afterCount; ++k)
      out += (k ? "," : "") + std::to_string(t.after[static_cast<std::size_t>(k)]);
    out += " '" + std::string(TextOf(t.receptivity)) + "'";
  }
  return out;
}

void Step(Grafcet& g, int number, bool initial, const std::vector<std::string>& actions) {
  GrafcetStep& s = g.step[static_cast<std::size_t>(++g.stepCount)];
  s.number = static_cast<std::int16_t>(number);
  s.initial = initial ? 1 : 0;
  s.actionCount = static_cast<std::uint8_t>(actions.size());
  for (std::size_t k = 0; k < actions.size(); ++k) SetGrafcetText(s.actions[k], actions[k]);
}

void Link(Grafcet& g, int number, const std::vector<int>& before, const std::vector<int>& after,
          const std::string& receptivity) {
  GrafcetTransition& t = g.transition[static_cast<std::size_t>(++g.transitionCount)];
  t.number = static_cast<std::int16_t>(number);
  t.beforeCount = static_cast<std::uint8_t>(before.size());
  t.afterCount = static_cast<std::uint8_t>(after.size());
  for (std::size_t k = 0; k < before.size(); ++k)
    t.before[k] = static_cast<std::int16_t>(before[k]);
  for (std::size_t k = 0; k < after.size(); ++k) t.after[k] = static_cast<std::int16_t>(after[k]);
  SetGrafcetText(t.receptivity, receptivity);
}

// Step 0 (initial) opens an AND divergence to steps 1 and 2 by transition 0
// and a selection to step 3 by transition 3; transition 1 joins 1 and 2 into
// step 3, transition 2 goes back to step 0.
Grafcet Base() {
  Grafcet g;
  Step(g, 0, true, {});
  Step(g, 1, false, {"A+"});
  Step(g, 2, false, {"B+"});
  Step(g, 3, false, {"A-", "B-"});
  Link(g, 0, {1}, {2, 3}, "m");
  Link(g, 1, {2, 3}, {4}, "a1.b1");
  Link(g, 2, {4}, {1}, "a0");
  Link(g, 3, {1}, {4}, "r");
  return g;
}

const std::string BaseText =
    "0* 1[A+] 2[B+] 3[A-,B-] | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'";

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

// A chart of `steps` steps numbered from 0 and `transitions` transitions from
// the first step to the second.
Grafcet Full(int steps, int transitions) {
  Grafcet g;
  for (int i = 0; i < steps; ++i) Step(g, i, i == 0, {});
  for (int i = 0; i < transitions; ++i) Link(g, i, {1}, {2}, "");
  return g;
}

struct Case {
  const char* what;
  std::function<Grafcet()> start;
  std::function<ChartRefusal(Grafcet&)> edit;
  std::string result;  // the chart after the edit, or the refusal's message
};

void ExpectEdits(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grafcet g = c.start();
    const Grafcet before = g;
    const ChartRefusal refused = c.edit(g);
    if (refused) {
      EXPECT_EQ(*refused, c.result);
      EXPECT_EQ(std::memcmp(&g, &before, sizeof(Grafcet)), 0) << Describe(g);
    } else {
      EXPECT_EQ(Describe(g), c.result);
      // What an edit leaves behind the counts is cleared.
      EXPECT_EQ(g.step[static_cast<std::size_t>(g.stepCount) + 1].number, 0);
      EXPECT_EQ(g.step[static_cast<std::size_t>(g.stepCount) + 1].actionCount, 0);
      EXPECT_EQ(g.transition[static_cast<std::size_t>(g.transitionCount) + 1].beforeCount, 0);
    }
  }
}

const auto Empty = [] { return Grafcet{}; };

TEST(ChartEdit, Steps) {
  ExpectEdits({
      {"the first step: number 0, initial", Empty, [](Grafcet& g) { return AddStep(g); }, "0* |"},
      {"a step: the next number", Base, [](Grafcet& g) { return AddStep(g); },
       "0* 1[A+] 2[B+] 3[A-,B-] 4 | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"after 999, the smallest number free",
       [] {
         Grafcet g = Base();
         g.step[2].number = 999;
         return g;
       },
       [](Grafcet& g) { return AddStep(g); },
       "0* 999[A+] 2[B+] 3[A-,B-] 1 | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"64 steps at most", [] { return Full(64, 0); }, [](Grafcet& g) { return AddStep(g); },
       "Le GRAFCET a déjà 64 étapes, le plus qu'il puisse en avoir"},
      {"removing a step of a divergence: the places behind it move up", Base,
       [](Grafcet& g) { return RemoveStep(g, 2); },
       "0* 2[B+] 3[A-,B-] | t0:1>2 'm' ; t1:2>3 'a1.b1' ; t2:3>1 'a0' ; t3:1>3 'r'"},
      {"removing the initial step: the transitions left without a step go", Base,
       [](Grafcet& g) { return RemoveStep(g, 1); }, "1[A+] 2[B+] 3[A-,B-] | t1:1,2>3 'a1.b1'"},
      {"removing the last step", Base, [](Grafcet& g) { return RemoveStep(g, 4); },
       "0* 1[A+] 2[B+] | t0:1>2,3 'm'"},
      {"removing the only step", [] { return Full(1, 0); },
       [](Grafcet& g) { return RemoveStep(g, 1); }, " |"},
      {"removing a step that is not there", Base, [](Grafcet& g) { return RemoveStep(g, 5); },
       "Aucune étape à la place 5 (le GRAFCET en a 4)"},
      {"a new number", Base, [](Grafcet& g) { return SetStepNumber(g, 2, 7); },
       "0* 7[A+] 2[B+] 3[A-,B-] | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"its own number again", Base, [](Grafcet& g) { return SetStepNumber(g, 2, 1); }, BaseText},
      {"a number taken", Base, [](Grafcet& g) { return SetStepNumber(g, 2, 3); },
       "Le numéro 3 est déjà celui d'une autre étape"},
      {"number 1000", Base, [](Grafcet& g) { return SetStepNumber(g, 2, 1000); },
       "Numéro 1000 refusé : les numéros vont de 0 à 999"},
      {"number -1", Base, [](Grafcet& g) { return SetStepNumber(g, 2, -1); },
       "Numéro -1 refusé : les numéros vont de 0 à 999"},
      {"initial no more", Base, [](Grafcet& g) { return ToggleInitial(g, 1); },
       "0 1[A+] 2[B+] 3[A-,B-] | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"a second initial step", Base, [](Grafcet& g) { return ToggleInitial(g, 3); },
       "0* 1[A+] 2*[B+] 3[A-,B-] | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
  });
}

TEST(ChartEdit, Actions) {
  const auto set = [](std::vector<std::string> actions) {
    return [actions](Grafcet& g) { return SetActions(g, 1, actions); };
  };
  const std::string tooLong = "Texte trop long : 64 octets au plus (une flèche ↑ ou ↓ en compte 3)";
  const std::string rest = " | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'";
  ExpectEdits({
      {"all at once", Base, set({"A+ si b0", "M1 := 1"}),
       "0*[A+ si b0,M1 := 1] 1[A+] 2[B+] 3[A-,B-]" + rest},
      {"none", Base, [](Grafcet& g) { return SetActions(g, 4, {}); }, "0* 1[A+] 2[B+] 3" + rest},
      {"five", Base, set({"a", "b", "c", "d", "e"}), "Une étape a 4 actions au plus"},
      {"an empty one", Base, set({"A+", ""}),
       "Une action ne peut pas être vide : supprimez-la plutôt"},
      {"64 bytes", Base, set({Repeat("x", 64)}),
       "0*[" + Repeat("x", 64) + "] 1[A+] 2[B+] 3[A-,B-]" + rest},
      {"65 bytes", Base, set({Repeat("x", 65)}), tooLong},
      {"21 arrows, 63 bytes", Base, set({Repeat("↑", 21)}),
       "0*[" + Repeat("↑", 21) + "] 1[A+] 2[B+] 3[A-,B-]" + rest},
      {"22 arrows, 66 bytes", Base, set({Repeat("↑", 22)}), tooLong},
      {"two lines", Base, set({"A+\nB+"}),
       "Texte refusé : une seule ligne, sans caractère nul, attendue"},
      {"one more", Base, [](Grafcet& g) { return AddAction(g, 4, "M1 := 1"); },
       "0* 1[A+] 2[B+] 3[A-,B-,M1 := 1]" + rest},
      {"a fifth",
       [] {
         Grafcet g = Base();
         AddAction(g, 4, "C+");
         AddAction(g, 4, "D+");
         return g;
       },
       [](Grafcet& g) { return AddAction(g, 4, "E+"); }, "Une étape a 4 actions au plus"},
      {"one more, empty", Base, [](Grafcet& g) { return AddAction(g, 4, ""); },
       "Une action ne peut pas être vide : supprimez-la plutôt"},
      {"one changed", Base, [](Grafcet& g) { return SetAction(g, 4, 1, "B- si a0"); },
       "0* 1[A+] 2[B+] 3[A-,B- si a0]" + rest},
      {"one that is not there", Base, [](Grafcet& g) { return SetAction(g, 2, 1, "B+"); },
       "L'étape 1 n'a pas d'action 2"},
      {"the first removed", Base, [](Grafcet& g) { return RemoveAction(g, 4, 0); },
       "0* 1[A+] 2[B+] 3[B-]" + rest},
      {"removing from a step without actions", Base,
       [](Grafcet& g) { return RemoveAction(g, 1, 0); }, "L'étape 0 n'a pas d'action 1"},
      {"on a step that is not there", Base, [](Grafcet& g) { return AddAction(g, 0, "A+"); },
       "Aucune étape à la place 0 (le GRAFCET en a 4)"},
  });
}

TEST(ChartEdit, Transitions) {
  const auto add = [](std::vector<int> before, std::vector<int> after, std::string text = "") {
    return [=](Grafcet& g) { return AddTransition(g, before, after, text); };
  };
  const std::string steps = "0* 1[A+] 2[B+] 3[A-,B-] |";
  ExpectEdits({
      {"a parallel divergence", Base, add({4}, {2, 3}, "=1"), BaseText + " ; t4:4>2,3 '=1'"},
      {"a convergence of 8", [] { return Full(9, 0); }, add({1, 2, 3, 4, 5, 6, 7, 8}, {9}),
       "0* 1 2 3 4 5 6 7 8 | t0:1,2,3,4,5,6,7,8>9 ''"},
      {"9 steps before", [] { return Full(10, 0); }, add({1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}),
       "Une transition relie 8 étapes au plus avant elle, et autant après"},
      {"no step before", Base, add({}, {2}), "Une transition part d'au moins une étape"},
      {"no step after", Base, add({2}, {}), "Une transition mène à au moins une étape"},
      {"a step twice", Base, add({2}, {3, 3}), "L'étape 2 est citée deux fois après la transition"},
      {"a step that is not there", Base, add({5}, {1}),
       "Aucune étape à la place 5 (le GRAFCET en a 4)"},
      {"a receptivity too long", Base, add({1}, {2}, Repeat("a", 65)),
       "Texte trop long : 64 octets au plus (une flèche ↑ ou ↓ en compte 3)"},
      {"64 transitions at most", [] { return Full(2, 64); }, add({1}, {2}),
       "Le GRAFCET a déjà 64 transitions, le plus qu'il puisse en avoir"},
      {"removing one: the ones behind move up", Base,
       [](Grafcet& g) { return RemoveTransition(g, 2); },
       steps + " t0:1>2,3 'm' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"removing one that is not there", Base, [](Grafcet& g) { return RemoveTransition(g, 0); },
       "Aucune transition à la place 0 (le GRAFCET en a 4)"},
      {"a receptivity, even one that does not parse", Base,
       [](Grafcet& g) { return SetReceptivity(g, 3, "↑r.(X2"); },
       steps + " t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 '↑r.(X2' ; t3:1>4 'r'"},
      {"an empty receptivity", Base, [](Grafcet& g) { return SetReceptivity(g, 1, ""); },
       steps + " t0:1>2,3 '' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"a receptivity over two lines", Base,
       [](Grafcet& g) { return SetReceptivity(g, 1, "a\nb"); },
       "Texte refusé : une seule ligne, sans caractère nul, attendue"},
      {"a new number", Base, [](Grafcet& g) { return SetTransitionNumber(g, 1, 9); },
       steps + " t9:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r'"},
      {"a number taken", Base, [](Grafcet& g) { return SetTransitionNumber(g, 1, 2); },
       "Le numéro 2 est déjà celui d'une autre transition"},
      {"number 1000", Base, [](Grafcet& g) { return SetTransitionNumber(g, 1, 1000); },
       "Numéro 1000 refusé : les numéros vont de 0 à 999"},
  });
}

TEST(ChartEdit, TheLinearCycleQuickly) {
  ExpectEdits({
      {"the first step of a sequence", Empty, [](Grafcet& g) { return AppendSequenceStep(g); },
       "0* |"},
      {"the next step of a sequence, from the last one", Base,
       [](Grafcet& g) { return AppendSequenceStep(g); },
       "0* 1[A+] 2[B+] 3[A-,B-] 4 | t0:1>2,3 'm' ; t1:2,3>4 'a1.b1' ; t2:4>1 'a0' ; t3:1>4 'r' ; "
       "t4:4>5 ''"},
      {"no step when no transition can follow", [] { return Full(3, 64); },
       [](Grafcet& g) { return AppendSequenceStep(g); },
       "Le GRAFCET a déjà 64 transitions, le plus qu'il puisse en avoir"},
      {"no step past 64", [] { return Full(64, 0); },
       [](Grafcet& g) { return AppendSequenceStep(g); },
       "Le GRAFCET a déjà 64 étapes, le plus qu'il puisse en avoir"},
      {"closing the loop to the first initial step",
       [] {
         Grafcet g;
         for (int k = 0; k < 3; ++k) AppendSequenceStep(g);
         ToggleInitial(g, 2);
         return g;
       },
       [](Grafcet& g) { return CloseLoop(g); }, "0* 1* 2 | t0:1>2 '' ; t1:2>3 '' ; t2:3>1 ''"},
      {"a loop already closed", Base, [](Grafcet& g) { return CloseLoop(g); },
       "La boucle est déjà fermée : la transition 2 ramène l'étape 3 à l'étape 0"},
      {"no initial step",
       [] {
         Grafcet g = Full(2, 0);
         g.step[1].initial = 0;
         return g;
       },
       [](Grafcet& g) { return CloseLoop(g); }, "Aucune étape initiale vers laquelle revenir"},
      {"no step", Empty, [](Grafcet& g) { return CloseLoop(g); },
       "Le GRAFCET n'a pas encore d'étape"},
  });
}

// The four-step cycle A+ B+ A- B- with its start condition, as a teacher
// writes it: five steps appended, their actions and receptivities typed, the
// loop closed.
TEST(ChartEdit, TheFourStepCycle) {
  Grafcet g;
  for (int k = 0; k < 5; ++k) ASSERT_EQ(AppendSequenceStep(g), std::nullopt);
  const char* actions[] = {"A+", "B+", "A-", "B-"};
  for (int i = 2; i <= 5; ++i) ASSERT_EQ(AddAction(g, i, actions[i - 2]), std::nullopt);
  ASSERT_EQ(CloseLoop(g), std::nullopt);
  const char* receptivities[] = {"m.a0.b0", "a1", "b1", "a0", "b0"};
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(SetReceptivity(g, i, receptivities[i - 1]), std::nullopt);
  EXPECT_EQ(Describe(g),
            "0* 1[A+] 2[B+] 3[A-] 4[B-] | t0:1>2 'm.a0.b0' ; t1:2>3 'a1' ; t2:3>4 'b1' ; "
            "t3:4>5 'a0' ; t4:5>1 'b0'");
}

}  // namespace
}  // namespace vorn
