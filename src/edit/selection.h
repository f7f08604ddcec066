// The parts the user has selected while no tool runs, to delete, move, copy
// or cut them together: each named by its pick kind and its record index, as
// a pick names it. Lines come along with the parts both their ends are on.
// The selection is the program's state, not the circuit's: it is never saved
// and never part of a change for undo.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorn {

struct SelectedPart {
  std::uint8_t kind;   // a pick:: code
  std::int16_t index;  // from 1 in its table

  friend bool operator==(const SelectedPart&, const SelectedPart&) = default;
};

struct Selection {
  std::vector<SelectedPart> parts;  // each once, in the order they were selected

  bool Empty() const { return parts.empty(); }
  bool Contains(SelectedPart p) const {
    return std::find(parts.begin(), parts.end(), p) != parts.end();
  }
  void Add(SelectedPart p) {
    if (!Contains(p)) parts.push_back(p);
  }
  void Remove(SelectedPart p) { std::erase(parts, p); }
  void Toggle(SelectedPart p) { Contains(p) ? Remove(p) : Add(p); }
  void Clear() { parts.clear(); }
};

}  // namespace vorn
