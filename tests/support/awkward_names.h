// File names that break a program which passes them through a shell or
// splits them on blanks: blanks, both kinds of quote, a leading dash (read
// as an option) and non-ASCII characters in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace vorn::test {

inline const std::vector<std::string> AwkwardNames = {
    "avec des espaces",
    "l'apostrophe",
    "\"guillemets\"",
    "-tiret",
    "\xC3\xA9t\xC3\xA9 \xC3\xBC \xE2\x82\xAC",             // "été ü €"
    "-x 'a' \"b\" $(c) \xC3\xA9\xC3\xBC\xE2\x82\xAC ; d",  // all at once, and shell syntax
};

}  // namespace vorn::test
