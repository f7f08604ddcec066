// A JSON document as read: a small tree of values, a number kept as its text
// so that whoever reads it converts it exactly, and the reader that makes it,
// which refuses anything RFC 8259 does not allow with a French message naming
// the line and the column.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vorn {

struct JsonValue;
struct JsonMember;
using JsonArray = std::vector<JsonValue>;
// Members in the order of the text; a key appears once.
using JsonObject = std::vector<JsonMember>;

struct JsonNumber {
  std::string text;  // as written: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
};

struct JsonValue {
  std::variant<std::nullptr_t, bool, JsonNumber, std::string, JsonArray, JsonObject> v;

  const JsonNumber* Number() const { return std::get_if<JsonNumber>(&v); }
  const std::string* String() const { return std::get_if<std::string>(&v); }
  const JsonArray* Array() const { return std::get_if<JsonArray>(&v); }
  const JsonObject* Object() const { return std::get_if<JsonObject>(&v); }
  const bool* Bool() const { return std::get_if<bool>(&v); }
};

struct JsonMember {
  std::string first;  // the key
  JsonValue second;
};

// The member of an object with this key, or nullptr.
const JsonValue* Member(const JsonObject& o, std::string_view key);

// Objects and arrays nest at most this deep.
inline constexpr int MaxJsonDepth = 64;

// Reads a whole document (UTF-8). On failure returns nothing and sets `error`
// to "JSON invalide, ligne L, colonne C : ...".
std::optional<JsonValue> ParseJson(std::string_view text, std::string& error);

// Appends s as a JSON string, quotes included: control characters, the quote
// and the backslash escaped, everything else as it is.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace vorn
