// Floats as decimal text, exactly and whatever the locale: the circuit's
// coordinates go through the JSON form and come back to the same bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// The shortest decimal number that reads back as exactly `f` (finite), in
// JSON's syntax: "120", "0.1", "-0", "1.5e-40".
std::string FloatText(float f);

// The float nearest to a number in JSON's syntax (ties to the even one), or
// nothing when the text is not such a number or its value is too large for a
// float. Values too small for one become zero, keeping their sign.
std::optional<float> ParseFloatText(std::string_view text);

}  // namespace vorn
