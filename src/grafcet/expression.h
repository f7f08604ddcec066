// A receptivity (or an action's condition) once read: a tree of terms in a
// flat list, each term naming its operands by their place in the list, so
// that a tree is one vector and costs one allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

enum class TermKind : std::uint8_t {
  Always,      // "=1"
  Name,        // a part's name: "a1", or a cylinder's "A+" / "A-"
  Rising,      // "↑m" (or "^m"): the name's reading went from 0 to 1
  Falling,     // "↓m": from 1 to 0
  StepActive,  // "X3": step number 3 is active
  StepTime,    // "t/X3/5": step number 3 has been active for 5 time steps
  Not,         // "/a1", "¬a1"
  And,         // "a1.b0", "a1·b0"
  Or,          // "a1+b0"
};

// What follows a cylinder's name: "A+" reads its rod fully out, "A-" fully in.
enum class RodEnd : std::uint8_t { None, Out, In };

struct Term {
  TermKind kind = TermKind::Always;
  RodEnd rod = RodEnd::None;  // of a name, or of the name under an edge
  int left = -1;              // the operand of Not, the first one of And and Or
  int right = -1;             // the second one of And and Or
  int step = 0;               // the step number of X and t/X
  int steps = 0;              // the time steps of t/X
  int position = 0;           // in characters from 1, where the term's text begins
  int namePosition = 0;       // where its name begins: after the arrow of an edge
  std::string name;           // UTF-8, without the + or -
};

struct Expression {
  std::vector<Term> terms;
  int root = -1;  // -1: nothing was read
};

}  // namespace vorn
