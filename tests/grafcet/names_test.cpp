// The names of a chart bound to the parts that carry them: what each kind of
// part reads or drives, and the French reason when a name binds to nothing
// or to a part that cannot be used so.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "grafcet/name_binding.h"
#include "grafcet/name_check.h"
#include "model/constructors.h"
#include "model/cylinder_geometry.h"
#include "model/part_names.h"
#include "support/chart_builder.h"

namespace vorn {
namespace {

// One part of each kind a name can meet, each named.
class NamesTest : public ::testing::Test {
 protected:
  NamesTest() : c(std::make_unique<Circuit>()) {
    ResetCircuit(*c);
    AddControlElement(*c, elementkind::RollerSwitch, 1, 100, 100);    // 1
    AddControlElement(*c, elementkind::PushButton, 1, 150, 100);      // 2
    AddControlElement(*c, elementkind::LatchingSwitch, 1, 200, 100);  // 3
    AddControlElement(*c, elementkind::AndCell, 1, 250, 100);         // 4
    AddControlElement(*c, elementkind::OnDelayTimer, 1, 300, 100);    // 5
    AddControlElement(*c, elementkind::LatchingSwitch, 1, 350, 100);  // 6
    AddMemory(*c, 1, 100, 300);                                       // 1
    AddCounter(*c, 200, 300);                                         // 2
    AddCylinder(*c, cylinderkind::DoubleActing, 300, 60);
    // Valve 1, its left actuator 1 a pilot, its right one 2 a spring.
    AddValve(*c, valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 80, 160, 1);
    AddControlSource(*c, 20, 20);
    Name(table::ControlElement, 1, "a1");
    Name(table::ControlElement, 2, "m");
    Name(table::ControlElement, 3, "s");
    Name(table::ControlElement, 4, "K");
    Name(table::ControlElement, 5, "T1");
    Name(table::ControlElement, 6, "Départ");
    Name(table::Memory, 1, "M1");
    Name(table::Memory, 2, "C1");
    Name(table::Cylinder, 1, "A");
    Name(table::Valve, 1, "V1");
    Name(table::ValveActuator, 1, "A+");
    Name(table::ValveActuator, 2, "R");
    Name(table::ControlSource, 1, "S0");
  }

  void Name(int table, int index, std::string_view name) {
    ASSERT_FALSE(SetPartName(*c, table, index, name));
  }

  std::unique_ptr<Circuit> c;
};

constexpr std::string_view L = "« ";  // « and »
constexpr std::string_view R = " »";

std::string Q(std::string_view name) {
  return std::string(L) + std::string(name) + std::string(R);
}

TEST_F(NamesTest, AReceptivityReadsSwitchesButtonsMemoriesTimersCountersAndRods) {
  struct Case {
    std::string_view name;
    RodEnd rod;
    ReadSource source;
    int index;
  };
  const Case cases[] = {
      {"a1", RodEnd::None, ReadSource::Element, 1},
      {"m", RodEnd::None, ReadSource::Element, 2},
      {"s", RodEnd::None, ReadSource::Element, 3},
      {"T1", RodEnd::None, ReadSource::Element, 5},
      {"Départ", RodEnd::None, ReadSource::Element, 6},
      {"M1", RodEnd::None, ReadSource::Memory, 1},
      {"C1", RodEnd::None, ReadSource::Memory, 2},
      {"A", RodEnd::Out, ReadSource::RodOut, 1},
      {"A", RodEnd::In, ReadSource::RodIn, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name));
    std::string problem;
    const auto part = FindReading(*c, k.name, k.rod, &problem);
    ASSERT_TRUE(part) << problem;
    EXPECT_EQ(part->source, k.source);
    EXPECT_EQ(part->index, k.index);
  }
}

TEST_F(NamesTest, ANameAReceptivityCannotReadSaysWhy) {
  struct Case {
    std::string_view name;
    RodEnd rod;
    std::string problem;
  };
  const Case cases[] = {
      {"K", RodEnd::None, Q("K") + " est une cellule logique : elle ne se lit pas"},
      {"A", RodEnd::None,
       Q("A") + " est un vérin : A+ (tige sortie) ou A- (tige rentrée) se lisent"},
      {"a1", RodEnd::Out, Q("a1+") + " : a1 (élément de commande) n'est pas un vérin"},
      {"Z", RodEnd::In, Q("Z-") + " : aucun vérin ne s'appelle Z"},
      {"V1", RodEnd::None, Q("V1") + " (distributeur) ne se lit pas"},
      {"A+", RodEnd::None, Q("A+") + " (actionneur) ne se lit pas"},
      {"z", RodEnd::None, Q("z") + " ne désigne aucun composant du circuit"},
      // Capitals count: a1 is no A1.
      {"A1", RodEnd::None, Q("A1") + " ne désigne aucun composant du circuit"},
      // A character the names cannot hold matches no name.
      {"a↑", RodEnd::None, Q("a↑") + " ne désigne aucun composant du circuit"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name));
    std::string problem;
    EXPECT_FALSE(FindReading(*c, k.name, k.rod, &problem));
    EXPECT_EQ(problem, k.problem);
  }
}

TEST_F(NamesTest, AnActionDrivesPilotsAndStoredActionsMemories) {
  std::string problem;
  const auto pilot = FindDrive(*c, "A+", false, &problem);
  ASSERT_TRUE(pilot) << problem;
  EXPECT_EQ(pilot->target, DriveTarget::Pilot);
  EXPECT_EQ(pilot->index, 1);
  const auto memory = FindDrive(*c, "M1", true, &problem);
  ASSERT_TRUE(memory) << problem;
  EXPECT_EQ(memory->target, DriveTarget::Memory);
  EXPECT_EQ(memory->index, 1);

  struct Case {
    std::string_view name;
    bool stored;
    std::string problem;
  };
  const Case cases[] = {
      {"R", false, Q("R") + " est un actionneur sans pilote : il ne se commande pas"},
      {"M1", false, Q("M1") + " est une mémoire : M1 := 1 la met à 1, M1 := 0 à 0"},
      {"A+", true, Q("A+") + " est un pilote : il se commande sans :="},
      {"C1", true, Q("C1") + " est un compteur : il ne se commande pas"},
      {"a1", false,
       Q("a1") + " (élément de commande) ne se commande pas : une action commande le "
                 "pilote d'un distributeur"},
      {"a1", true,
       Q("a1") + " (élément de commande) ne se commande pas : seule une mémoire "
                 "se met à 1 ou à 0"},
      {"Y9", false, Q("Y9") + " ne désigne aucun composant du circuit"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.name));
    problem.clear();
    EXPECT_FALSE(FindDrive(*c, k.name, k.stored, &problem));
    EXPECT_EQ(problem, k.problem);
  }
}

TEST_F(NamesTest, EachPartReadsOneWhileItIsActuatedSetOnOrAtItsEnd) {
  const PartReading roller{ReadSource::Element, 1}, timer{ReadSource::Element, 5};
  const PartReading memory{ReadSource::Memory, 1}, counter{ReadSource::Memory, 2};
  const PartReading out{ReadSource::RodOut, 1}, in{ReadSource::RodIn, 1};
  for (const PartReading& p : {roller, timer, memory, counter, out}) EXPECT_FALSE(ReadPart(*c, p));
  EXPECT_TRUE(ReadPart(*c, in));  // a new cylinder's rod is in

  c->controlElement[1].position = 2;
  c->controlElement.Extra(5).run.output = 1;
  c->memory[1].position = 2;
  c->memory.Extra(2).run.output = 1;
  c->cylinder[1].position = 5;
  for (const PartReading& p : {roller, timer, memory, counter}) EXPECT_TRUE(ReadPart(*c, p));
  EXPECT_FALSE(ReadPart(*c, out));  // on its way: neither end
  EXPECT_FALSE(ReadPart(*c, in));
  c->cylinder[1].position = RodOutPosition;
  EXPECT_TRUE(ReadPart(*c, out));
  // A timer reads its output, not the position a click could leave.
  c->controlElement.Extra(5).run.output = 0;
  c->controlElement[5].position = 2;
  EXPECT_FALSE(ReadPart(*c, timer));
  // A record that is no longer there reads 0.
  EXPECT_FALSE(ReadPart(*c, {ReadSource::Element, 60}));
}

TEST_F(NamesTest, TheChartListsItsUnboundNamesAndMissingStepsInTheOrderWritten) {
  test::BuildChart(c->grafcet,
                   {{0, true, {"Y9 si ↑q", "M1 := 1", "A+ si a1"}},
                    {1, false, {"K := 0"}},
                    {2, false, {"A+ si ("}}},
                   // A+ is cylinder A's rod: bound.
                   {{{0}, {1}, "a1.z+X7"}, {{1}, {0}, "A+.t/X9/2"}, {{1}, {2}, "a1)"}});
  const std::vector<NameProblem> problems = ChartNameProblems(*c);
  struct Expected {
    int transition, step, action;
    std::string_view name;
    int position;
    std::string message;
  };
  const std::string none = " ne désigne aucun composant du circuit";
  const Expected expected[] = {
      {1, 0, 0, "z", 4, "Réceptivité de la transition 1 : " + Q("z") + none},
      {1, 0, 0, "X7", 6,
       "Réceptivité de la transition 1 : " + Q("X7") + " : le GRAFCET n'a pas d'étape 7"},
      {2, 0, 0, "t/X9/2", 4,
       "Réceptivité de la transition 2 : " + Q("t/X9/2") + " : le GRAFCET n'a pas d'étape 9"},
      {0, 1, 1, "Y9", 1, "Action 1 de l'étape 0 : " + Q("Y9") + none},
      {0, 1, 1, "q", 8, "Action 1 de l'étape 0 : " + Q("q") + none},
      {0, 2, 1, "K", 1,
       "Action 1 de l'étape 1 : " + Q("K") +
           " (élément de commande) ne se commande pas : seule une mémoire se "
           "met à 1 ou à 0"},
  };
  ASSERT_EQ(problems.size(), std::size(expected));
  for (std::size_t k = 0; k < problems.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(problems[k].place.transition, expected[k].transition);
    EXPECT_EQ(problems[k].place.step, expected[k].step);
    EXPECT_EQ(problems[k].place.action, expected[k].action);
    EXPECT_EQ(problems[k].name, expected[k].name);
    EXPECT_EQ(problems[k].position, expected[k].position);
    EXPECT_EQ(problems[k].message, expected[k].message);
  }
  // The texts that do not read (transition 3, the action of step 2) have no
  // name problem: their reading error says what is wrong.
  EXPECT_TRUE(ReceptivityNameProblems(*c, 3).empty());
  EXPECT_TRUE(ActionNameProblems(*c, 3, 1).empty());
}

}  // namespace
}  // namespace vorn
