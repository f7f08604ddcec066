// The JSON form of a circuit file: every file the loader accepts comes back
// byte for byte through it, the form of the sample is pinned, and every
// refusal names its place.
#include "json/circuit_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/circuit_file.h"
#include "model/part_names.h"
#include "support/circuit_fixtures.h"
#include "support/random_circuit.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string ReadText(const std::string& path) {
  const Bytes b = test::ReadBytes(path);
  return std::string(b.begin(), b.end());
}

// The file's form, and the file from the form: its own bytes again; and, when
// asked, the form of those bytes is the same text.
void ExpectRoundTrip(const Bytes& file, bool sameText = true) {
  std::string json;
  ASSERT_EQ(CircuitFileToJson(file, json), std::nullopt);
  Bytes back;
  ASSERT_EQ(JsonToCircuitFile(json, back), std::nullopt) << json;
  ASSERT_EQ(back, file) << json;
  if (!sameText) return;
  std::string again;
  ASSERT_EQ(CircuitFileToJson(back, again), std::nullopt);
  EXPECT_EQ(again, json);
}

TEST(CircuitJson, EveryExampleAndSampleComesBackByteForByte) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {VORN_EXAMPLES, VORN_TEST_DATA})
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".vrn") files.push_back(entry.path());
  ASSERT_GE(files.size(), 8u);
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    ExpectRoundTrip(test::ReadBytes(path.string()));
  }
}

// Random circuits, with names, with settings, with every unchecked byte
// random, with spare words, sections of a later version and bytes after the
// records.
TEST(CircuitJson, RandomCircuitsComeBackByteForByte) {
  std::mt19937 rng(30);
  auto c = std::make_unique<Circuit>();
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE(n);
    test::BuildRandomCircuit(rng, *c);
    if (n % 4 != 0) test::AddRandomNames(rng, *c);
    if (n % 3 != 0) test::AddRandomSettings(rng, *c);
    if (n % 2 == 1) test::ScrambleUncheckedBytes(rng, *c);
    KeptSections kept;
    FileLeftovers leftovers;
    if (n % 5 == 2) {
      kept.push_back({{'A', 'B', 'C', '1'}, false, 2, Bytes{0, 1, 0xFF}});
      kept.push_back({{'Z', 'Z', 'Z', 'Z'}, false, 9, Bytes(static_cast<std::size_t>(n), 7)});
    }
    if (n % 7 == 3) leftovers.spare = {static_cast<std::uint16_t>(rng()), 0xFFFF};
    if (n % 6 == 1) leftovers.trailing = {'x', 0, 0x89, 'V'};
    ExpectRoundTrip(SerializeCircuit(*c, kept, &leftovers), n % 10 == 0);
  }
}

// The form itself, pinned on the sample of format 2: a change of the form
// shows here first (tests/data/format2.json is what the README describes).
TEST(CircuitJson, TheSampleOfFormat2HasItsPinnedForm) {
  std::string json;
  ASSERT_EQ(CircuitFileToJson(test::ReadBytes(std::string(VORN_TEST_DATA) + "/format2.vrn"), json),
            std::nullopt);
  EXPECT_EQ(json, ReadText(std::string(VORN_TEST_DATA) + "/format2.json"));
}

// The settings of the sample of format 3: "delay", "slowdown", and "kind" and
// "preset" on the counters, after the fields of their records.
TEST(CircuitJson, TheSampleOfFormat3HasItsPinnedForm) {
  std::string json;
  ASSERT_EQ(CircuitFileToJson(test::ReadBytes(std::string(VORN_TEST_DATA) + "/format3.vrn"), json),
            std::nullopt);
  EXPECT_EQ(json, ReadText(std::string(VORN_TEST_DATA) + "/format3.json"));
}

// A setting changed in the form goes into the file, and the file's form is
// the changed text again.
TEST(CircuitJson, AChangedSettingGoesIntoTheFile) {
  std::string json = ReadText(std::string(VORN_TEST_DATA) + "/format3.json");
  for (const auto& [from, to] : {std::pair{"\"delay\": 5}", "\"delay\": 42}"},
                                 {"\"slowdown\": 9}", "\"slowdown\": 1}"},
                                 {"\"preset\": 3}", "\"preset\": 99}"}}) {
    const std::size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    json.replace(at, std::string(from).size(), to);
  }
  Bytes file;
  ASSERT_EQ(JsonToCircuitFile(json, file), std::nullopt);
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  ASSERT_EQ(ParseCircuit(file, *c), std::nullopt);
  EXPECT_EQ(c->controlElement.Extra(2).settings.value, 42);
  EXPECT_EQ(c->valve.Extra(3).settings.value, 1);
  EXPECT_EQ(c->memory.Extra(3).settings.value, 99);
  std::string again;
  ASSERT_EQ(CircuitFileToJson(file, again), std::nullopt);
  EXPECT_EQ(again, json);
}

// A setting missing, out of its range, on a part without one, or a memory of
// a kind the program does not know, is refused naming its place, with the
// range the "Propriétés" dialog gives.
TEST(CircuitJson, SettingsAreCheckedNamingThePlace) {
  const auto element = [](int kind, const std::string& extra) {
    return "{\"format\": 3, \"controlElement\": [{\"x\": 0, \"y\": 0, \"pointState\": [0, 0, 0], "
           "\"pointX\": [0, 0, 0], \"pointY\": [0, 0, 0], \"kind\": " +
           std::to_string(kind) + ", \"position\": 0" + extra + "}]}";
  };
  const auto valve = [](int type, const std::string& extra) {
    return "{\"format\": 3, \"valve\": [{\"x\": 0, \"y\": 0, \"pointState\": [0, 0, 0, 0, 0, 0, "
           "0], "
           "\"pointX\": [0, 0, 0, 0, 0, 0, 0], \"pointY\": [0, 0, 0, 0, 0, 0, 0], "
           "\"leftActuatorKind\": 1, \"leftActuator\": 1, \"rightActuatorKind\": 3, "
           "\"rightActuator\": 2, \"valveType\": " +
           std::to_string(type) + ", \"position\": 1" + extra +
           "}], \"valveActuator\": [{\"x\": 0, \"y\": 0, \"position\": 1, \"kind\": 1}, "
           "{\"x\": 0, \"y\": 0, \"position\": 1, \"kind\": 3}]}";
  };
  const auto memory = [](const std::string& extra, int format = 3) {
    return "{\"format\": " + std::to_string(format) +
           ", \"memory\": [{\"x\": 0, \"y\": 0, \"pointState\": [0, 0, 0, 0], \"pointX\": [0, 0, "
           "0, "
           "0], \"pointY\": [0, 0, 0, 0], \"position\": 0" +
           extra + "}]}";
  };
  const std::string delay = "Valeur refusée : la temporisation va de 1 à 99.";
  const std::string slowdown = "Valeur refusée : le ralentissement va de 1 à 9.";
  const std::string preset = "Valeur refusée : la présélection va de 1 à 99.";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {element(64, ""), "controlElement[1].delay : champ manquant (la temporisation va de 1 à 99)"},
      {element(65, ", \"delay\": 0"), "controlElement[1].delay : " + delay},
      {element(64, ", \"delay\": 100"), "controlElement[1].delay : " + delay},
      {element(64, ", \"delay\": 5.0"), "controlElement[1].delay : " + delay},
      {element(64, ", \"delay\": \"5\""), "controlElement[1].delay : " + delay},
      {element(0, ", \"delay\": 5"), "controlElement[1].delay : ce composant n'a pas de réglage"},
      {element(64, ", \"delay\": 5, \"preset\": 3"), "controlElement[1].preset : champ inconnu"},
      {valve(64, ""), "valve[1].slowdown : champ manquant (le ralentissement va de 1 à 9)"},
      {valve(64, ", \"slowdown\": 0"), "valve[1].slowdown : " + slowdown},
      {valve(64, ", \"slowdown\": 10"), "valve[1].slowdown : " + slowdown},
      {valve(1, ", \"slowdown\": 3"), "valve[1].slowdown : ce composant n'a pas de réglage"},
      {memory(", \"kind\": \"counter\""),
       "memory[1].preset : champ manquant (la présélection va de 1 à 99)"},
      {memory(", \"kind\": \"counter\", \"preset\": 0"), "memory[1].preset : " + preset},
      {memory(", \"kind\": \"counter\", \"preset\": 100"), "memory[1].preset : " + preset},
      {memory(", \"preset\": 3"),
       "memory[1].preset : une mémoire n'a pas de réglage (\"kind\": \"counter\" en fait un "
       "compteur)"},
      {memory(", \"kind\": \"memory\""),
       "memory[1].kind : \"counter\" attendu (une mémoire n'a pas de champ kind)"},
      {memory(", \"kind\": 1, \"preset\": 3"),
       "memory[1].kind : \"counter\" attendu (une mémoire n'a pas de champ kind)"},
      {memory(", \"kind\": \"counter\", \"preset\": 3", 2),
       "format : 3 attendu, d'après ses réglages"},
      {"{\"format\": 3, \"sections\": [{\"tag\": \"SETT\", \"mustUnderstand\": true, "
       "\"format\": 3, \"data\": \"0a01000300\"}]}",
       "sections[1].tag : les réglages vont dans les champs delay, preset et slowdown"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    Bytes file{1, 2, 3};
    EXPECT_EQ(JsonToCircuitFile(json, file), message);
    EXPECT_EQ(file, (Bytes{1, 2, 3}));
  }
  // The same records with their settings in range are read.
  for (const std::string& json :
       {element(64, ", \"delay\": 1"), element(65, ", \"delay\": 99"),
        valve(64, ", \"slowdown\": 9"), memory(", \"kind\": \"counter\", \"preset\": 1")}) {
    SCOPED_TRACE(json);
    Bytes file;
    EXPECT_EQ(JsonToCircuitFile(json, file), std::nullopt);
  }
}

// What a teacher's tool may write: members in any order, spaces anywhere,
// padding left out, numbers in any JSON spelling.
TEST(CircuitJson, AHandWrittenFormIsRead) {
  const std::string json = R"({"textLabel": [{"chars": "Marche", "length": 6, "size": 1,
      "y": 2.5e2, "x": 100}],
    "powerSource": [{"y": -0.0, "x": 1E1, "name": "P1"}], "format": 2})";
  Bytes file;
  ASSERT_EQ(JsonToCircuitFile(json, file), std::nullopt);
  auto c = std::make_unique<Circuit>();
  ResetCircuit(*c);
  ASSERT_EQ(ParseCircuit(file, *c), std::nullopt);
  EXPECT_EQ(c->textLabel.count, 1);
  EXPECT_EQ(LabelText(c->textLabel[1]), "Marche");
  EXPECT_EQ(c->textLabel[1].y, 250.0f);
  EXPECT_EQ(c->powerSource[1].x, 10.0f);
  EXPECT_TRUE(std::signbit(c->powerSource[1].y));
  EXPECT_EQ(PartNameUtf8(*c, table::PowerSource, 1), "P1");
}

// Each refusal names the place in the form; nothing is made of it.
TEST(CircuitJson, WrongFormsAreRefusedNamingThePlace) {
  // A valid form of one record of each kind a case needs, changed by the case.
  const std::string cylinder =
      R"({"x": 10, "y": 30, "position": 2, "pointState": [0, 0], "pointX": [17.8, 158.2],
          "pointY": [60.6, 60.6], "kind": 1})";
  const auto form = [&](const std::string& tables, int format = 1) {
    return "{\"format\": " + std::to_string(format) + ", " + tables + "}";
  };
  const auto cylinders = [&](const std::string& record) {
    return form("\"cylinder\": [" + cylinder + ", " + cylinder + ", " + record + "]");
  };
  const auto replace = [&](std::string from, std::string to) {
    std::string r = cylinder;
    r.replace(r.find(from), from.size(), to);
    return cylinders(r);
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {replace("\"pointX\": [17.8, 158.2]", "\"pointX\": [17.8, \"a\"]"),
       "cylinder[3].pointX[2] : nombre attendu"},
      {replace("\"pointX\": [17.8, 158.2]", "\"pointX\": 17.8"),
       "cylinder[3].pointX : tableau de 2 valeurs attendu"},
      {replace("\"pointX\": [17.8, 158.2]", "\"pointX\": [1, 2, 3]"),
       "cylinder[3].pointX : tableau de 2 valeurs attendu"},
      {replace("\"x\": 10", "\"x\": 1e39"), "cylinder[3].x : nombre trop grand pour un float"},
      {replace("\"x\": 10", "\"x\": \"0x7FC0000\""), "cylinder[3].x : nombre attendu"},
      {replace("\"x\": 10", "\"x\": null"), "cylinder[3].x : nombre attendu"},
      {replace("\"kind\": 1", "\"kind\": 256"), "cylinder[3].kind : entier de 0 à 255 attendu"},
      {replace("\"kind\": 1", "\"kind\": 1.0"), "cylinder[3].kind : entier de 0 à 255 attendu"},
      {replace("\"position\": 2", "\"position\": -32769"),
       "cylinder[3].position : entier de -32768 à 32767 attendu"},
      {replace("\"kind\": 1", "\"kind\": 1, \"pointZ\": 0"), "cylinder[3].pointZ : champ inconnu"},
      {replace("\"kind\": 1", "\"kind\": 1, \"padding\": [0, 0]"),
       "cylinder[3].padding : tableau de 3 valeurs attendu"},
      {replace(", \"kind\": 1", ""), "cylinder[3].kind : champ manquant"},
      {replace("\"kind\": 1", "\"kind\": 1, \"name\": \"ABCDEFGHIJKLMNOPQ\""),
       "cylinder[3].name : Nom trop long : 17 caractères (16 au plus)"},
      {replace("\"kind\": 1", "\"kind\": 1, \"name\": \"\""),
       "cylinder[3].name : nom vide (sans nom, pas de champ name)"},
      {replace("\"kind\": 1", "\"kind\": 1, \"name\": 7"), "cylinder[3].name : texte attendu"},
      {cylinders("[]"), "cylinder[3] : objet attendu"},
      {form("\"cylinder\": {}"), "cylinder : tableau attendu"},
      {form(
           "\"powerLine\": [{\"x\": 0, \"y\": 0, \"vertexCount\": 0, \"vertexX\": [0,0,0,0,0,0,0,0,"
           "0,0,0], \"vertexY\": [0,0,0,0,0,0,0,0,0,0,0], \"state\": 0, \"ends\": [{\"kind\": 6, "
           "\"index\": 0, \"point\": 0}, {\"kind\": 6, \"index\": 0}]}]"),
       "powerLine[1].ends[2].point : champ manquant"},
      {form("\"powerLine\": [{\"x\": 0, \"y\": 0, \"name\": \"L\"}]"),
       "powerLine[1].name : champ inconnu"},
      {form("\"textLabel\": [{\"x\": 0, \"y\": 0, \"size\": 1, \"length\": 1, \"chars\": \"→\"}]"),
       "textLabel[1].chars : caractère \"→\" hors de Windows-1252"},
      {form("\"textLabel\": [{\"x\": 0, \"y\": 0, \"size\": 1, \"length\": 1, \"chars\": "
            "\"dix-sept lettres!\"}]"),
       "textLabel[1].chars : 16 caractères au plus"},
      {form("\"sequencer\": [{}, {}, {}, {}, {}, {}]"), "sequencer : 6 séquenceurs (5 au plus)"},
      {form("\"valves\": []"), "valves : champ inconnu"},
      {form("\"spare\": [1]"), "spare : tableau de 2 valeurs attendu"},
      {form("\"spare\": [1, 65536]"), "spare[1] : entier de 0 à 65535 attendu"},
      {form("\"trailing\": \"abc\""), "trailing : octets en hexadécimal attendus"},
      {form("\"trailing\": \"89"
            "56524e0d0a1a0a"
            "0200010015a28c39\""),
       "Fichier de circuit invalide : bloc d'extension : en-tête abîmé (somme de contrôle)"},
      {form("\"sections\": [{\"tag\": \"note\", \"mustUnderstand\": false, \"format\": 3, "
            "\"data\": \"\"}]",
            3),
       "sections[1].tag : quatre lettres majuscules ou chiffres attendus"},
      {form("\"sections\": [{\"tag\": \"NAME\", \"mustUnderstand\": false, \"format\": 2, "
            "\"data\": \"\"}]",
            2),
       "sections[1].tag : les noms vont dans les champs name"},
      {form("\"sections\": [{\"tag\": \"NOTE\", \"format\": 3, \"data\": \"\"}]", 3),
       "sections[1].mustUnderstand : champ manquant"},
      {form("\"sections\": [{\"tag\": \"NOTE\", \"mustUnderstand\": 0, \"format\": 3, \"data\": "
            "\"\"}]",
            3),
       "sections[1].mustUnderstand : true ou false attendu"},
      {form("\"sections\": [{\"tag\": \"NOTE\", \"mustUnderstand\": false, \"format\": 3, "
            "\"data\": \"\", \"size\": 0}]",
            3),
       "sections[1].size : champ inconnu"},
      {form("\"sections\": [{\"tag\": \"NOTE\", \"mustUnderstand\": false, \"format\": 3, "
            "\"data\": \"\"}, {\"tag\": \"NOTE\", \"mustUnderstand\": false, \"format\": 3, "
            "\"data\": \"\"}]",
            3),
       "Fichier de circuit invalide : bloc d'extension : section NOTE en double"},
      {form("\"sections\": [{\"tag\": \"TIMR\", \"mustUnderstand\": true, \"format\": 5, "
            "\"data\": \"00\"}]",
            5),
       "Ce fichier vient d'une version plus récente de Vorn (format 5) : cette version lit le "
       "format 4 et ne connaît pas sa section TIMR"},
      {form("\"timer\": []", 5),
       "Ce fichier vient d'une version plus récente de Vorn (format 5) : cette version lit le "
       "format 4"},
      {form("\"cylinder\": []", 2), "format : 1 attendu, ce circuit n'ayant ni nom ni section"},
      {"{\"format\": 1, \"powerSource\": [{\"x\": 0, \"y\": 0, \"name\": \"P\"}]}",
       "format : 2 attendu, d'après ses noms et ses sections"},
      {"{\"cylinder\": []}", "format : champ manquant"},
      {"{\"format\": \"1\"}", "format : entier de 1 à 65535 attendu"},
      {"[]", "JSON : un objet attendu, avec \"format\" et les tables"},
      {form("\"powerLine\": [{\"x\": 0, \"y\": 0, \"vertexCount\": 12, \"vertexX\": "
            "[0,0,0,0,0,0,0,0,0,0,0], \"vertexY\": [0,0,0,0,0,0,0,0,0,0,0], \"state\": 0, "
            "\"ends\": [{\"kind\": 6, \"index\": 0, \"point\": 0}, {\"kind\": 6, \"index\": 0, "
            "\"point\": 0}]}]"),
       "Fichier de circuit invalide : ligne de puissance 1 : 12 sommets (11 au plus)"},
      {"{\"format\": 1,\n  \"cylinder\": [}",
       "JSON invalide, ligne 2, colonne 16 : valeur attendue"},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    Bytes file{1, 2, 3};
    EXPECT_EQ(JsonToCircuitFile(json, file), message);
    EXPECT_EQ(file, (Bytes{1, 2, 3}));
  }
}

}  // namespace
}  // namespace vorn
