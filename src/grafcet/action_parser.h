// Reading an action in the course's notation: a continuous action is a name
// ("A+", "14M1": the part is driven while the step is active), a conditional
// one a name, the word "si" and a receptivity ("A+ si a1": driven while the
// step is active and the condition holds), a stored one a name, ":=" and 0
// or 1 ("M1 := 1": set or reset as the step becomes active). A name is one
// word: any characters but blanks and ":=".
#pragma once

#include <string>
#include <string_view>

#include "grafcet/expression.h"
#include "grafcet/receptivity_parser.h"

namespace vorn {

enum class ActionKind : std::uint8_t { Continuous, Conditional, StoredSet, StoredReset };

struct GrafcetAction {
  ActionKind kind = ActionKind::Continuous;
  std::string name;      // UTF-8
  int namePosition = 0;  // in characters from 1
  Expression condition;  // of a conditional action
};

struct ActionReading {
  GrafcetAction action;  // what was read; meaningless when `error` is set
  std::optional<TextError> error;
};

ActionReading ParseAction(std::string_view utf8);

}  // namespace vorn
