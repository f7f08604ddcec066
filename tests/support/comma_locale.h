// A French locale, whose decimal separator is a comma, for the tests that
// write numbers as text; scripts/deps generates it.
#pragma once

#include <clocale>
#include <string>

namespace vorn::test {

inline constexpr const char* CommaLocaleName = "fr_FR.UTF-8";

// Switches the whole C locale to the comma locale for its lifetime, as the
// window's application object does from the environment.
class CommaLocale {
 public:
  CommaLocale() : before_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, CommaLocaleName) != nullptr;
  }
  ~CommaLocale() { std::setlocale(LC_ALL, before_.c_str()); }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // False when the locale is not installed.
  bool active() const { return active_; }

 private:
  std::string before_;
  bool active_ = false;
};

}  // namespace vorn::test
