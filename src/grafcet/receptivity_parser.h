// Reading a receptivity in the course's notation: names ("a1", "1S2"), a
// cylinder's name followed by + or - ("A+", "A-"), "X3" (step number 3
// active), "t/X3/5" (5 time steps since step 3 became active), "=1" (always),
// and, from the tightest to the loosest, "/" or "¬" (not) and the edges "↑m"
// or "^m" and "↓m", "." or "·" (and), "+" (or), with parentheses.
//
// A + right after a name (no blank between) is the cylinder's rod out when
// what follows it cannot begin a term: the end, ")", ".", "·" or "+"; so
// "A+.b1" and "(A+)+b1" read A+, while "a1+b0" is an or. A - right after a
// name is always the rod in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "grafcet/expression.h"

namespace vorn {

// Where a text stops making sense, in characters from 1 (past the last one
// when it ends too soon), and why, in French: "« ) » inattendu à la position 7".
struct TextError {
  int position = 0;
  std::string what;
};

struct ReceptivityReading {
  Expression expression;  // what was read; empty when `error` is set
  std::optional<TextError> error;
};

ReceptivityReading ParseReceptivity(std::string_view utf8);

// The same for a text that begins at character `firstPosition` of a longer
// one (an action's condition): positions count from there.
ReceptivityReading ParseReceptivityAt(std::string_view utf8, int firstPosition);

}  // namespace vorn
