// The shipped JSON Schema and the program's own field tables name the same
// fields, the same required ones, the same array lengths and table sizes, the
// same settings with their ranges and the kinds that carry them: a field or a
// kind with a setting added without its place in the schema fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "json/json_value.h"
#include "json/record_fields.h"
#include "model/grafcet.h"
#include "model/table_info.h"
#include "support/temp_dir.h"

namespace vorn {
namespace {

const JsonObject& Object(const JsonObject& o, const std::string& key) {
  const JsonValue* v = Member(o, key);
  EXPECT_TRUE(v && v->Object()) << key;
  static const JsonObject none;
  return v && v->Object() ? *v->Object() : none;
}

int IntegerOf(const JsonObject& o, const std::string& key) {
  const JsonValue* v = Member(o, key);
  return v && v->Number() ? std::stoi(v->Number()->text) : -1;
}

void ExpectSameFields(const JsonObject& record, std::span<const json::Field> fields, bool named,
                      const std::string& what, int table = -1) {
  SCOPED_TRACE(what);
  std::set<std::string> properties, required, wantProperties, wantRequired;
  for (const auto& [key, value] : Object(record, "properties")) properties.insert(key);
  for (const JsonValue& r : *Member(record, "required")->Array()) required.insert(*r.String());
  if (named) wantProperties.insert("name");
  if (const SettingInfo* s = json::TableSettingOf(table)) {
    const std::string key(s->key);
    wantProperties.insert(key);
    const JsonObject& p = Object(Object(record, "properties"), key);
    EXPECT_EQ(IntegerOf(p, "minimum"), s->least) << key;
    EXPECT_EQ(IntegerOf(p, "maximum"), s->most) << key;
  }
  if (table == table::Memory) wantProperties.insert(std::string(json::MemoryKindMember));
  for (const json::Field& f : fields) {
    wantProperties.insert(std::string(f.name));
    if (!f.spare) wantRequired.insert(std::string(f.name));
    const JsonObject& p = Object(Object(record, "properties"), std::string(f.name));
    if (f.count > 0 && f.type != json::FieldType::Chars) {
      EXPECT_EQ(IntegerOf(p, "minItems"), f.count) << f.name;
      EXPECT_EQ(IntegerOf(p, "maxItems"), f.count) << f.name;
    }
  }
  EXPECT_EQ(properties, wantProperties);
  EXPECT_EQ(required, wantRequired);
  EXPECT_EQ(*Member(record, "additionalProperties")->Bool(), false);
}

TEST(CircuitSchema, NamesEveryFieldOfTheProgram) {
  const auto bytes = test::ReadBytes(std::string(VORN_DATA) + "/circuit.schema.json");
  std::string error;
  const std::optional<JsonValue> schema = ParseJson(std::string(bytes.begin(), bytes.end()), error);
  ASSERT_TRUE(schema) << error;
  const JsonObject& defs = Object(*schema->Object(), "$defs");
  const JsonObject& top = Object(*schema->Object(), "properties");
  for (std::size_t t = 0; t < json::TableForms.size(); ++t) {
    const std::string key(json::TableForms[t].key);
    ExpectSameFields(Object(defs, key + "Record"), json::TableForms[t].fields, Tables[t].named, key,
                     static_cast<int>(t));
    EXPECT_EQ(IntegerOf(Object(top, key), "maxItems"), Tables[t].capacity) << key;
  }
  ExpectSameFields(Object(defs, "lineEnd"), json::LineEndFields, false, "lineEnd");
  EXPECT_EQ(IntegerOf(Object(defs, "name"), "maxLength"), MaxNameLength);
  EXPECT_EQ(IntegerOf(Object(defs, "chars"), "maxLength"), MaxTextLength);
}

// The setting's member is required exactly for the kinds that have one: the
// record's "if" names the field of its kind and the kinds' codes (or, for a
// memory, its kind "counter"), "then" requires the setting, "else" forbids it.
TEST(CircuitSchema, RequiresTheSettingOfExactlyTheKindsThatHaveOne) {
  const auto bytes = test::ReadBytes(std::string(VORN_DATA) + "/circuit.schema.json");
  std::string error;
  const std::optional<JsonValue> schema = ParseJson(std::string(bytes.begin(), bytes.end()), error);
  ASSERT_TRUE(schema) << error;
  const JsonObject& defs = Object(*schema->Object(), "$defs");
  const auto codesWithSetting = [](const SettingInfo* (*settingOf)(std::uint8_t)) {
    std::set<int> codes;
    for (int code = 0; code < 256; ++code)
      if (settingOf(static_cast<std::uint8_t>(code))) codes.insert(code);
    return codes;
  };
  struct Case {
    const char* record;
    const char* kindField;
    int table;
  };
  for (const Case& c : {Case{"controlElementRecord", "kind", table::ControlElement},
                        Case{"valveRecord", "valveType", table::Valve},
                        Case{"memoryRecord", "kind", table::Memory}}) {
    SCOPED_TRACE(c.record);
    const JsonObject& record = Object(defs, c.record);
    const std::string key(json::TableSettingOf(c.table)->key);
    const JsonObject& condition = Object(Object(Object(record, "if"), "properties"), c.kindField);
    if (c.table == table::Memory) {
      EXPECT_EQ(*Member(condition, "const")->String(), json::CounterKindText);
      EXPECT_EQ(*Member(Object(Object(record, "properties"), "kind"), "const")->String(),
                json::CounterKindText);
    } else {
      std::set<int> codes;
      for (const JsonValue& v : *Member(condition, "enum")->Array())
        codes.insert(std::stoi(v.Number()->text));
      EXPECT_EQ(codes,
                codesWithSetting(c.table == table::Valve ? &ValveSettingOf : &ElementSettingOf));
    }
    const JsonArray* then = Member(Object(record, "then"), "required")->Array();
    ASSERT_EQ(then->size(), 1u);
    EXPECT_EQ(*(*then)[0].String(), key);
    const JsonArray* forbidden = Member(Object(Object(record, "else"), "not"), "required")->Array();
    ASSERT_EQ(forbidden->size(), 1u);
    EXPECT_EQ(*(*forbidden)[0].String(), key);
  }
}

// The chart's members, each required, and its limits: steps, transitions,
// actions, links on each side, numbers and the length of a text.
TEST(CircuitSchema, HoldsTheChartWithinItsLimits) {
  const auto bytes = test::ReadBytes(std::string(VORN_DATA) + "/circuit.schema.json");
  std::string error;
  const std::optional<JsonValue> schema = ParseJson(std::string(bytes.begin(), bytes.end()), error);
  ASSERT_TRUE(schema) << error;
  const JsonObject& defs = Object(*schema->Object(), "$defs");
  const auto keys = [](const JsonObject& o, const std::string& member) {
    std::set<std::string> names;
    if (const JsonValue* v = Member(o, member)) {
      if (v->Object())
        for (const auto& [key, value] : *v->Object()) names.insert(key);
      if (v->Array())
        for (const JsonValue& k : *v->Array()) names.insert(*k.String());
    }
    return names;
  };
  using Names = std::set<std::string>;
  const JsonObject& chart = Object(defs, "grafcet");
  const JsonObject& step = Object(defs, "grafcetStep");
  const JsonObject& transition = Object(defs, "grafcetTransition");
  for (const auto& [o, members] :
       {std::pair{&chart, Names{"steps", "transitions"}},
        {&step, Names{"number", "initial", "actions"}},
        {&transition, Names{"number", "receptivity", "before", "after"}}}) {
    EXPECT_EQ(keys(*o, "properties"), members);
    EXPECT_EQ(keys(*o, "required"), members);
    EXPECT_EQ(*Member(*o, "additionalProperties")->Bool(), false);
  }
  const JsonObject& members = Object(chart, "properties");
  EXPECT_EQ(IntegerOf(Object(members, "steps"), "minItems"), 1);
  EXPECT_EQ(IntegerOf(Object(members, "steps"), "maxItems"), grafcetlimit::Steps);
  EXPECT_EQ(IntegerOf(Object(members, "transitions"), "maxItems"), grafcetlimit::Transitions);
  EXPECT_EQ(IntegerOf(Object(Object(step, "properties"), "actions"), "maxItems"),
            grafcetlimit::ActionsPerStep);
  EXPECT_EQ(IntegerOf(Object(defs, "grafcetLinks"), "minItems"), 1);
  EXPECT_EQ(IntegerOf(Object(defs, "grafcetLinks"), "maxItems"), grafcetlimit::LinksPerTransition);
  EXPECT_EQ(IntegerOf(Object(defs, "grafcetNumber"), "minimum"), 0);
  EXPECT_EQ(IntegerOf(Object(defs, "grafcetNumber"), "maximum"), grafcetlimit::Number);
  EXPECT_EQ(IntegerOf(Object(defs, "grafcetText"), "maxLength"), grafcetlimit::TextLength);
}

}  // namespace
}  // namespace vorn
