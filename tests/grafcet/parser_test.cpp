// Receptivities and actions in the course's notation: what each accepted text
// reads as (its tree written back with every group in parentheses), and
// where and why a refused one stops making sense, in characters.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "grafcet/action_parser.h"
#include "grafcet/chart_check.h"
#include "grafcet/chart_text.h"
#include "grafcet/receptivity_parser.h"
#include "support/chart_builder.h"

namespace vorn {
namespace {

std::string Shape(const Expression& e, int term) {
  if (term < 0 || term >= static_cast<int>(e.terms.size())) return "?";
  const Term& t = e.terms[static_cast<std::size_t>(term)];
  const std::string rod = t.rod == RodEnd::Out ? "+" : t.rod == RodEnd::In ? "-" : "";
  switch (t.kind) {
    case TermKind::Always:
      return "=1";
    case TermKind::Name:
      return t.name + rod;
    case TermKind::Rising:
      return "↑" + t.name + rod;
    case TermKind::Falling:
      return "↓" + t.name + rod;
    case TermKind::StepActive:
      return "X" + std::to_string(t.step);
    case TermKind::StepTime:
      return "t/X" + std::to_string(t.step) + "/" + std::to_string(t.steps);
    case TermKind::Not:
      return "/" + Shape(e, t.left);
    case TermKind::And:
      return "(" + Shape(e, t.left) + " . " + Shape(e, t.right) + ")";
    case TermKind::Or:
      return "(" + Shape(e, t.left) + " + " + Shape(e, t.right) + ")";
  }
  return "?";
}

std::string Shape(const Expression& e) {
  return Shape(e, e.root);
}

struct Accepted {
  std::string_view text;
  std::string_view shape;
};

TEST(ReceptivityParser, ReadsTheCoursesNotation) {
  const Accepted cases[] = {
      {"a1", "a1"},
      {"a1.b0", "(a1 . b0)"},
      {"a1·b0", "(a1 . b0)"},  // the middle dot
      {"a1 . b0", "(a1 . b0)"},
      {"a1+b0", "(a1 + b0)"},
      {"/a1", "/a1"},
      {"¬a1", "/a1"},  // ¬
      {"↑m", "↑m"},
      {"^m", "↑m"},
      {"↓m", "↓m"},
      {"X3", "X3"},
      {"X3a", "X3a"},  // a name, not a step
      {"t/X3/5", "t/X3/5"},
      {"=1", "=1"},
      {"  =1 ", "=1"},
      // From the tightest to the loosest: not, and, or.
      {"a+b.c", "(a + (b . c))"},
      {"a.b+c", "((a . b) + c)"},
      {"a.b.c", "((a . b) . c)"},
      {"/a.b", "(/a . b)"},
      {"/(a+b)", "/(a + b)"},
      {"(a+b).c", "((a + b) . c)"},
      {"↑m.a0", "(↑m . a0)"},
      {"/↑m", "/↑m"},
      // A cylinder's rod: + is the rod out only where no term can follow it.
      {"A+", "A+"},
      {"A-", "A-"},
      {"A+.b1", "(A+ . b1)"},
      {"(A+)+b1", "(A+ + b1)"},
      {"A++b1", "(A+ + b1)"},
      {"A+ +b1", "(A+ + b1)"},
      {"A- . B+", "(A- . B+)"},
      {"a1+/b0", "(a1 + /b0)"},
      {"↑A+", "↑A+"},
      {"a1+", "a1+"},  // read as a rod; the names' check says a1 is no cylinder
      // Names as parts carry them.
      {"1S1.X12", "(1S1 . X12)"},
      {"Vérin", "Vérin"},
      {"t.a", "(t . a)"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const ReceptivityReading read = ParseReceptivity(c.text);
    ASSERT_FALSE(read.error) << read.error->what;
    EXPECT_EQ(Shape(read.expression), c.shape);
  }
}

struct Refused {
  std::string_view text;
  int position;
  std::string_view what;
};

TEST(ReceptivityParser, SaysWhereAndWhyATextDoesNotRead) {
  const Refused cases[] = {
      {"", 1, "réceptivité vide"},
      {"   ", 4, "réceptivité vide"},
      {"a1.", 4, "terme attendu à la position 4"},
      {"/", 2, "terme attendu à la position 2"},
      {"(a1", 4, "« ) » attendu à la position 4"},
      {"a1)", 3, "« ) » inattendu à la position 3"},
      {"()", 2, "« ) » inattendu à la position 2"},
      {"a1+b0 )", 7, "« ) » inattendu à la position 7"},
      {"a1 b0", 4, "« b0 » inattendu à la position 4"},
      {"a1..b0", 4, "« . » inattendu à la position 4"},
      {"a?b", 2, "« ? » inattendu à la position 2"},
      {"A -", 3, "« - » inattendu à la position 3"},
      {"a1 = 1", 4, "« = » inattendu à la position 4"},
      {"=1.a", 1, "« = » inattendu à la position 1"},
      {"m ↑", 3, "« ↑ » inattendu à la position 3"},
      // Positions count characters, not bytes.
      {"¬a·)", 4, "« ) » inattendu à la position 4"},
      {"↑(a)", 2, "« ( » inattendu à la position 2 : un front porte sur un nom"},
      {"^X3", 2, "« X3 » inattendu à la position 2 : un front porte sur un nom"},
      {"t/X3", 5, "t/Xi/n attendu à la position 5"},
      {"t/3/5", 3, "t/Xi/n attendu à la position 3"},
      {"t/X3/5a", 7, "t/Xi/n attendu à la position 7"},
      {"a\xFF", 2, "texte illisible (UTF-8 incorrect) à la position 2"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const ReceptivityReading read = ParseReceptivity(c.text);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->position, c.position);
    EXPECT_EQ(read.error->what, c.what);
    EXPECT_EQ(read.expression.root, -1);
  }
}

TEST(ReceptivityParser, RefusesNestingBeyondItsDepthWithoutExhaustingTheStack) {
  const std::string deep = std::string(5000, '(') + "a" + std::string(5000, ')');
  const ReceptivityReading read = ParseReceptivity(deep);
  ASSERT_TRUE(read.error);
  EXPECT_NE(read.error->what.find("imbriqu"), std::string::npos);
}

TEST(ActionParser, ReadsContinuousConditionalAndStoredActions) {
  struct Case {
    std::string_view text;
    ActionKind kind;
    std::string_view name;
    int namePosition;
    std::string_view condition;  // the shape of a conditional action's
  };
  const Case cases[] = {
      {"A+", ActionKind::Continuous, "A+", 1, ""},
      {"  14M1  ", ActionKind::Continuous, "14M1", 3, ""},
      {"A+ si a1", ActionKind::Conditional, "A+", 1, "a1"},
      {"A+ si a1.↑m", ActionKind::Conditional, "A+", 1, "(a1 . ↑m)"},
      {"M1 := 1", ActionKind::StoredSet, "M1", 1, ""},
      {"M1:=0", ActionKind::StoredReset, "M1", 1, ""},
      {"M1 :=1", ActionKind::StoredSet, "M1", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const ActionReading read = ParseAction(c.text);
    ASSERT_FALSE(read.error) << read.error->what;
    EXPECT_EQ(read.action.kind, c.kind);
    EXPECT_EQ(read.action.name, c.name);
    EXPECT_EQ(read.action.namePosition, c.namePosition);
    if (c.kind == ActionKind::Conditional) {
      EXPECT_EQ(Shape(read.action.condition), c.condition);
    }
  }
}

TEST(ActionParser, SaysWhereAndWhyAnActionDoesNotRead) {
  const Refused cases[] = {
      {"", 1, "action vide"},
      {":= 1", 1, "nom attendu à la position 1"},
      {"A+ si", 6, "condition attendue à la position 6"},
      // A condition's positions count from the beginning of the action.
      {"A+ si a1.", 10, "terme attendu à la position 10"},
      {"A+ si (a1", 10, "« ) » attendu à la position 10"},
      {"M1 := 2", 7, "« 2 » inattendu à la position 7 (0 ou 1 attendu)"},
      {"M1 :=", 6, "0 ou 1 attendu à la position 6"},
      {"M1 := 1 x", 9, "« x » inattendu à la position 9"},
      {"A+ B+", 4, "« B+ » inattendu à la position 4 (si ou := attendu)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const ActionReading read = ParseAction(c.text);
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->position, c.position);
    EXPECT_EQ(read.error->what, c.what);
  }
}

// What the chart shows in red and what the run refuses with: the place by
// the numbers the chart shows, the first text that does not read.
TEST(ChartCheck, NamesThePlaceOfEachTextThatDoesNotReadAndRefusesTheRun) {
  Grafcet g;
  test::BuildChart(g, {{10, true}, {20, false, {"A+", "M1 := 2"}}},
                   {{{10}, {20}, "a1"}, {{20}, {10}, "a1+b0 )"}});
  g.transition[2].number = 3;

  EXPECT_FALSE(ReceptivityError(g, 1));
  const auto receptivity = ReceptivityError(g, 2);
  ASSERT_TRUE(receptivity);
  EXPECT_EQ(receptivity->position, 7);
  EXPECT_EQ(receptivity->detail, "« ) » inattendu à la position 7");
  EXPECT_EQ(receptivity->message,
            "Réceptivité de la transition 3 : « ) "
            "» inattendu à la position 7");

  EXPECT_FALSE(ActionError(g, 2, 1));
  const auto action = ActionError(g, 2, 2);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->message,
            "Action 2 de l'étape 20 : « 2 » inattendu à "
            "la position 7 (0 ou 1 attendu)");
  // No such text: nothing to say.
  EXPECT_FALSE(ActionError(g, 2, 3));
  EXPECT_FALSE(ReceptivityError(g, 3));

  // The receptivities first, then the actions; nothing once all read.
  EXPECT_EQ(GrafcetRunRefusal(g), receptivity->message);
  SetGrafcetText(g.transition[2].receptivity, "a1+b0");
  EXPECT_EQ(GrafcetRunRefusal(g), action->message);
  SetGrafcetText(g.step[2].actions[1], "M1 := 0");
  EXPECT_FALSE(GrafcetRunRefusal(g));
  EXPECT_FALSE(GrafcetRunRefusal(Grafcet{}));
}

}  // namespace
}  // namespace vorn
