// Floats as decimal text, exactly and whatever the locale: the circuit's
// coordinates go through the JSON form and come back to the same bits.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace vorn {

// A float's bits and back (std::bit_cast, which the web build's library lacks).
inline std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
inline float FloatOfBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// The shortest decimal number that reads back as exactly `f` (finite), in
// JSON's syntax: "120", "0.1", "-0", "1.5e-40".
std::string FloatText(float f);

// The float nearest to a number in JSON's syntax (ties to the even one), or
// nothing when the text is not such a number or its value is too large for a
// float. Values too small for one become zero, keeping their sign.
std::optional<float> ParseFloatText(std::string_view text);

}  // namespace vorn
