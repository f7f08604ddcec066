// The member "grafcet" of the JSON form: the sample's form pinned, random
// charts through the form and back byte for byte, the step numbers a person
// writes turned into the file's places, and every wrong chart refused naming
// its place.
#include "json/grafcet_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grafcet/chart_text.h"
#include "json/circuit_json.h"
#include "model/circuit_file.h"
#include "support/random_circuit.h"
#include "support/random_grafcet.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ReadText(const std::string& path) {
  const Bytes b = test::ReadBytes(path);
  return std::string(b.begin(), b.end());
}

std::unique_ptr<Circuit> Parsed(const Bytes& file) {
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  EXPECT_EQ(ParseCircuit(file, *c), std::nullopt);
  return c;
}

TEST(GrafcetForm, TheSampleOfFormat4HasItsPinnedForm) {
  const std::string vrn = std::string(VORN_TEST_DATA) + "/format4.vrn";
  std::string json;
  ASSERT_EQ(CircuitFileToJson(test::ReadBytes(vrn), json), std::nullopt);
  EXPECT_EQ(json, ReadText(std::string(VORN_TEST_DATA) + "/format4.json"));
  Bytes back;
  ASSERT_EQ(JsonToCircuitFile(json, back), std::nullopt);
  EXPECT_EQ(back, test::ReadBytes(vrn));
}

// Random charts of every size, with random circuits, names and sections of a
// later version beside them: the file's form gives its bytes back, and the
// form of those bytes is the same text.
TEST(GrafcetForm, RandomChartsComeBackByteForByte) {
  std::mt19937 rng(32);
  auto c = std::make_unique<Circuit>();
  for (int n = 0; n < 200; ++n) {
    SCOPED_TRACE(n);
    test::BuildRandomCircuit(rng, *c);
    if (n % 2 == 0) test::AddRandomNames(rng, *c);
    test::AddRandomGrafcet(rng, *c);
    KeptSections kept;
    if (n % 5 == 2) kept.push_back({{'Z', 'Z', 'Z', 'Z'}, false, 9, Bytes{1, 2}});
    const Bytes file = SerializeCircuit(*c, kept);
    std::string json;
    ASSERT_EQ(CircuitFileToJson(file, json), std::nullopt);
    Bytes back;
    ASSERT_EQ(JsonToCircuitFile(json, back), std::nullopt) << json;
    ASSERT_EQ(back, file) << json;
    std::string again;
    ASSERT_EQ(CircuitFileToJson(back, again), std::nullopt);
    EXPECT_EQ(again, json);
  }
}

// A person names the steps by their numbers, in any order: the file holds
// their places in the list of steps, and its form is the text written.
TEST(GrafcetForm, StepNumbersBecomeTheFilesPlaces) {
  const std::string json =
      "{\n"
      "  \"format\": 4,\n"
      "  \"cylinder\": [],\n  \"valve\": [],\n  \"valveActuator\": [],\n  \"powerLine\": [],\n"
      "  \"controlLine\": [],\n  \"powerSource\": [],\n  \"controlElement\": [],\n"
      "  \"controlSource\": [],\n  \"powerJunction\": [],\n  \"controlJunction\": [],\n"
      "  \"memory\": [],\n  \"sequencer\": [],\n  \"textLabel\": [],\n"
      "  \"grafcet\": {\n"
      "    \"steps\": [\n"
      "      {\"number\": 20, \"initial\": false, \"actions\": [\"B+\"]},\n"
      "      {\"number\": 5, \"initial\": true, \"actions\": []},\n"
      "      {\"number\": 999, \"initial\": false, \"actions\": [\"A-\", \"M1 := 0\"]}\n"
      "    ],\n"
      "    \"transitions\": [\n"
      "      {\"number\": 7, \"receptivity\": \"(a1+\", \"before\": [5], \"after\": [999, 20]},\n"
      "      {\"number\": 0, \"receptivity\": \"\", \"before\": [20, 999], \"after\": [5]}\n"
      "    ]\n"
      "  }\n"
      "}\n";
  Bytes file;
  ASSERT_EQ(JsonToCircuitFile(json, file), std::nullopt);
  const auto c = Parsed(file);
  const Grafcet& g = c->grafcet;
  ASSERT_EQ(g.stepCount, 3);
  ASSERT_EQ(g.transitionCount, 2);
  EXPECT_EQ(g.step[2].initial, 1);
  EXPECT_EQ(g.transition[1].before[0], 2);
  EXPECT_EQ(g.transition[1].after[0], 3);
  EXPECT_EQ(g.transition[1].after[1], 1);
  EXPECT_EQ(g.transition[2].before[1], 3);
  EXPECT_EQ(TextOf(g.transition[1].receptivity), "(a1+");
  std::string again;
  ASSERT_EQ(CircuitFileToJson(file, again), std::nullopt);
  EXPECT_EQ(again, json);
}

TEST(GrafcetForm, WrongChartsAreRefusedNamingThePlace) {
  const std::string step0 = R"({"number": 0, "initial": true, "actions": []})";
  const std::string step1 = R"({"number": 1, "initial": false, "actions": ["A+"]})";
  const std::string link = R"({"number": 0, "receptivity": "a1", "before": [0], "after": [1]})";
  const auto chart = [](const std::string& steps, const std::string& transitions, int format = 4) {
    return "{\"format\": " + std::to_string(format) + ", \"grafcet\": {\"steps\": [" + steps +
           "], \"transitions\": [" + transitions + "]}}";
  };
  const auto withStep = [&](const std::string& step) { return chart(step0 + ", " + step, link); };
  const auto withLink = [&](const std::string& transition) {
    return chart(step0 + ", " + step1, transition);
  };
  const auto manySteps = [](int n) {
    std::string steps;
    for (int i = 0; i < n; ++i)
      steps += (i ? ", " : "") + std::string("{\"number\": ") + std::to_string(i) +
               ", \"initial\": false, \"actions\": []}";
    return steps;
  };
  // 22 arrows: 22 characters, but 66 bytes.
  std::string tooManyArrows;
  for (int k = 0; k < 22; ++k) tooManyArrows += "↑";
  const std::string line =
      "une ligne de 64 octets au plus attendue (en UTF-8, une flèche en "
      "compte 3)";
  const std::string number = "entier de 0 à 999 attendu";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"format": 4, "grafcet": []})", "grafcet : objet attendu"},
      {R"({"format": 4, "grafcet": {"steps": [], "transitions": [], "links": []}})",
       "grafcet.links : champ inconnu"},
      {R"({"format": 4, "grafcet": {"steps": [{"number": 0, "initial": true, "actions": []}]}})",
       "grafcet.transitions : champ manquant"},
      {chart("", ""),
       "grafcet.steps : au moins une étape (un circuit sans GRAFCET n'a pas de champ grafcet)"},
      {chart(manySteps(65), ""), "grafcet.steps : 65 étapes (64 au plus)"},
      {R"({"format": 4, "grafcet": {"steps": {}, "transitions": []}})",
       "grafcet.steps : tableau attendu"},
      {chart("0", ""), "grafcet.steps[1] : objet attendu"},
      {withStep(R"({"number": 1, "actions": []})"), "grafcet.steps[2].initial : champ manquant"},
      {withStep(R"({"number": 1, "initial": false, "actions": [], "name": "x"})"),
       "grafcet.steps[2].name : champ inconnu"},
      {withStep(R"({"number": 1000, "initial": false, "actions": []})"),
       "grafcet.steps[2].number : " + number},
      {withStep(R"({"number": -1, "initial": false, "actions": []})"),
       "grafcet.steps[2].number : " + number},
      {withStep(R"({"number": 1.5, "initial": false, "actions": []})"),
       "grafcet.steps[2].number : " + number},
      {withStep(R"({"number": "1", "initial": false, "actions": []})"),
       "grafcet.steps[2].number : " + number},
      {withStep(R"({"number": 1, "initial": 1, "actions": []})"),
       "grafcet.steps[2].initial : true ou false attendu"},
      {withStep(R"({"number": 1, "initial": false, "actions": "A+"})"),
       "grafcet.steps[2].actions : tableau attendu"},
      {withStep(R"({"number": 1, "initial": false, "actions": ["a", "b", "c", "d", "e"]})"),
       "grafcet.steps[2].actions : 5 actions (4 au plus)"},
      {withStep(R"({"number": 1, "initial": false, "actions": ["A+", 3]})"),
       "grafcet.steps[2].actions[1] : texte attendu"},
      {withStep(R"({"number": 1, "initial": false, "actions": [""]})"),
       "grafcet.steps[2].actions[0] : action vide"},
      {withStep(R"({"number": 1, "initial": false, "actions": [")" + std::string(65, 'x') +
                R"("]})"),
       "grafcet.steps[2].actions[0] : " + line},
      {withStep(R"({"number": 1, "initial": false, "actions": [")" + tooManyArrows + R"("]})"),
       "grafcet.steps[2].actions[0] : " + line},
      {withStep(R"({"number": 1, "initial": false, "actions": ["A+\nB+"]})"),
       "grafcet.steps[2].actions[0] : " + line},
      {withStep(R"({"number": 1, "initial": false, "actions": ["A\u0000"]})"),
       "grafcet.steps[2].actions[0] : " + line},
      {withStep(R"({"number": 0, "initial": false, "actions": []})"),
       "grafcet.steps[2].number : 0, déjà le numéro de grafcet.steps[1]"},
      {chart(step0 + ", " + step1, "[]"), "grafcet.transitions[1] : objet attendu"},
      {withLink(R"({"number": 0, "before": [0], "after": [1]})"),
       "grafcet.transitions[1].receptivity : champ manquant"},
      {withLink(R"({"number": 0, "receptivity": 1, "before": [0], "after": [1]})"),
       "grafcet.transitions[1].receptivity : texte attendu"},
      {withLink(R"({"number": 0, "receptivity": ")" + std::string(65, 'x') +
                R"(", "before": [0], "after": [1]})"),
       "grafcet.transitions[1].receptivity : " + line},
      {withLink(R"({"number": 1000, "receptivity": "", "before": [0], "after": [1]})"),
       "grafcet.transitions[1].number : " + number},
      {withLink(R"({"number": 0, "receptivity": "", "before": [], "after": [1]})"),
       "grafcet.transitions[1].before : au moins une étape"},
      {withLink(R"({"number": 0, "receptivity": "", "before": [0], "after": 1})"),
       "grafcet.transitions[1].after : tableau attendu"},
      {withLink(R"({"number": 0, "receptivity": "", "before": [0,1,0,1,0,1,0,1,0], "after": [1]})"),
       "grafcet.transitions[1].before : 9 étapes (8 au plus)"},
      {withLink(R"({"number": 0, "receptivity": "", "before": [0], "after": [7]})"),
       "grafcet.transitions[1].after[0] : aucune étape ne porte le numéro 7"},
      {withLink(R"({"number": 0, "receptivity": "", "before": [0], "after": [1, 1]})"),
       "grafcet.transitions[1].after[1] : l'étape 1 est déjà citée"},
      {withLink(R"({"number": 0, "receptivity": "", "before": [0], "after": [1], "x": 0})"),
       "grafcet.transitions[1].x : champ inconnu"},
      {chart(step0 + ", " + step1, link + ", " + link),
       "grafcet.transitions[2].number : 0, déjà le numéro de grafcet.transitions[1]"},
      {chart(step0 + ", " + step1, link, 3), "format : 4 attendu, d'après son GRAFCET"},
      {chart(step0 + ", " + step1, link, 2), "format : 4 attendu, d'après son GRAFCET"},
      {R"({"format": 4, "sections": [{"tag": "GRAF", "mustUnderstand": true, "format": 4,
          "data": "010000000100"}]})",
       "sections[1].tag : le GRAFCET va dans le champ grafcet"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    Bytes file{1, 2, 3};
    EXPECT_EQ(JsonToCircuitFile(json, file), message);
    EXPECT_EQ(file, (Bytes{1, 2, 3}));
  }
  // The same chart without its faults is read; an action of 21 arrows fits.
  std::string fits;
  for (int k = 0; k < 21; ++k) fits += "↑";
  for (const std::string& json :
       {withLink(link),
        withStep(R"({"number": 1, "initial": false, "actions": [")" + fits + R"("]})")}) {
    SCOPED_TRACE(json);
    Bytes file;
    EXPECT_EQ(JsonToCircuitFile(json, file), std::nullopt);
  }
}

}  // namespace
}  // namespace vorn
