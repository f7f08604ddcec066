// The changes the user can take back and make again: a bounded list of whole
// circuits, one for each state the user reached, and the place of the
// circuit shown among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

#include "model/circuit.h"

namespace vorn {

// What one step of the history did, as its status text names it. Name is
// the name of a part without a setting; Properties, the name and the setting
// of a part with one; Grafcet, an edit of the circuit's GRAFCET.
enum class ChangeKind : std::uint8_t {
  Component,
  Text,
  Line,
  Erase,
  Move,
  Run,
  Name,
  Properties,
  Grafcet
};

// The French name of a step's kind, lower case ("effacement") but for the
// chart's own name, "GRAFCET".
std::string_view ChangeName(ChangeKind kind);

// A state is a byte copy of the whole circuit (records, counts, padding,
// reserved bytes and the slots above the counts), so going back restores it
// exactly. The states are kept on the heap, one allocation each.
class History {
 public:
  // The last MaxSteps steps are kept; older ones are forgotten one by one.
  // With one circuit per state this bounds the memory to (MaxSteps + 1)
  // circuits of about 57 KB: under 15 MB.
  static constexpr int MaxSteps = 256;

  // Forgets every step: `c`, just loaded, saved or made empty, is the only
  // state, and the one that matches the file.
  void Start(const Circuit& c);
  // Takes `c` as the state shown without making a step of it: a change made
  // outside the history, or bytes a cancelled tool left above the counts.
  // The first state of a history never started, matching the file unless
  // `modified`.
  void Adopt(const Circuit& c, bool modified);
  // Ends one change: when the records or counts of `c` differ from the state
  // shown, `c` becomes a new step after it and the steps that could be
  // redone are dropped. A circuit that differs only above its counts is
  // adopted instead. Returns whether a step was made.
  bool Record(const Circuit& c, ChangeKind kind);

  // Puts the state before the last step into `c` and returns that step's
  // kind; nothing when there is no step to undo.
  std::optional<ChangeKind> Undo(Circuit& c);
  // Puts the state after the next step into `c` and returns its kind;
  // nothing when there is no step to redo.
  std::optional<ChangeKind> Redo(Circuit& c);

  // The state shown is the one now in the file.
  void MarkSaved() { saved_ = static_cast<std::ptrdiff_t>(current_); }
  // Whether the state shown is the one last loaded or saved.
  bool AtSaved() const {
    return !states_.empty() && saved_ == static_cast<std::ptrdiff_t>(current_);
  }

  int UndoableSteps() const { return static_cast<int>(current_); }
  int RedoableSteps() const {
    return states_.empty() ? 0 : static_cast<int>(states_.size() - 1 - current_);
  }

  // Applies a change of view that moves the circuit (a pan) to every state
  // kept, so that undo and redo keep the view.
  template <class F>
  void ForEachState(F&& f) {
    for (State& s : states_) f(*s.circuit);
  }

 private:
  struct State {
    std::unique_ptr<Circuit> circuit;
    ChangeKind reachedBy;  // the step that led here; unused for the first state
  };
  static std::unique_ptr<Circuit> Copy(const Circuit& c);
  void Show(Circuit& c) const;

  std::deque<State> states_;
  std::size_t current_ = 0;    // the state shown
  std::ptrdiff_t saved_ = -1;  // the state in the file; -1 when none is kept
};

// Whether the records and counts of two circuits are the same, byte for byte,
// with the names and settings of the records; the slots above the counts and
// the parts' run state do not count.
bool SameRecords(const Circuit& a, const Circuit& b);

}  // namespace vorn
