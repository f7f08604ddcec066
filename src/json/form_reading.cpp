#include "json/form_reading.h"

namespace vorn::json {

FormError At(const std::string& path, const std::string& what) {
  return path + " : " + what;
}

std::string Indexed(const std::string& path, int index) {
  return path + "[" + std::to_string(index) + "]";
}

std::optional<long long> Integer(const JsonValue& v, long long low, long long high) {
  const JsonNumber* n = v.Number();
  if (!n) return std::nullopt;
  const std::string& s = n->text;
  const std::size_t start = s[0] == '-' ? 1 : 0;
  if (s.size() - start > 18 || s.find_first_not_of("0123456789", start) != std::string::npos)
    return std::nullopt;
  long long value = 0;
  for (std::size_t k = start; k < s.size(); ++k) value = value * 10 + (s[k] - '0');
  if (start == 1) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace vorn::json
