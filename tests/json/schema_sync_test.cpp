// The shipped JSON Schema and the program's own field tables name the same
// fields, the same required ones, the same array lengths and table sizes: a
// field added to a record without its place in the schema fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "json/json_value.h"
#include "json/record_fields.h"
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
                      const std::string& what) {
  SCOPED_TRACE(what);
  std::set<std::string> properties, required, wantProperties, wantRequired;
  for (const auto& [key, value] : Object(record, "properties")) properties.insert(key);
  for (const JsonValue& r : *Member(record, "required")->Array()) required.insert(*r.String());
  if (named) wantProperties.insert("name");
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
    ExpectSameFields(Object(defs, key + "Record"), json::TableForms[t].fields, Tables[t].named,
                     key);
    EXPECT_EQ(IntegerOf(Object(top, key), "maxItems"), Tables[t].capacity) << key;
  }
  ExpectSameFields(Object(defs, "lineEnd"), json::LineEndFields, false, "lineEnd");
  EXPECT_EQ(IntegerOf(Object(defs, "name"), "maxLength"), MaxNameLength);
  EXPECT_EQ(IntegerOf(Object(defs, "chars"), "maxLength"), MaxTextLength);
}

}  // namespace
}  // namespace vorn
