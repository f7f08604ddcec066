// What every part of the JSON form's reader shares: the French text of a
// refusal at its place ("cylinder[3].pointX : nombre attendu") and the reading
// of an integer written as one.
#pragma once

#include <optional>
#include <string>

#include "json/json_value.h"

namespace vorn::json {

// Nothing when a part of the form is read, else why it is refused.
using FormError = std::optional<std::string>;

// "path : what".
FormError At(const std::string& path, const std::string& what);

// "path[index]".
std::string Indexed(const std::string& path, int index);

// An integer written as one (no fraction, no exponent) within [low, high].
std::optional<long long> Integer(const JsonValue& v, long long low, long long high);

}  // namespace vorn::json
