// Helpers shared by the stages of the propagation. A line end or a record
// field can hold anything a damaged file brings, so every lookup that would
// index an array is checked and yields nullptr when it names nothing.
#pragma once

#include <algorithm>
#include <cstdint>

#include "model/circuit.h"
#include "model/table_info.h"
#include "sim/step_observer.h"

namespace vorn::sim {

// The number of records in use, never beyond the table's capacity.
template <class TableT>
int InUse(const TableT& t) {
  return std::clamp<int>(t.count, 0, TableT::capacity);
}

// Record index of a table, or nullptr when the index names no record in use.
template <class TableT>
typename TableT::RecordType* Find(TableT& t, int index) {
  if (index < 1 || index > InUse(t)) return nullptr;
  return &t[index];
}

// The state byte of a point, or nullptr when the record has no such point.
template <int N, int First>
std::uint8_t* StateAt(Indexed<std::uint8_t, N, First>& states, int point) {
  if (point < First || point > First + N - 1) return nullptr;
  return &states[point];
}

// The record of table t an end is attached to, or nullptr when the end
// names another table or no record in use.
template <class TableT>
typename TableT::RecordType* Attached(TableT& t, const LineEnd& end) {
  return end.kind == KindOf<TableT> ? Find(t, end.index) : nullptr;
}

// The state byte of the point of table t an end is attached to, or nullptr.
template <class TableT>
std::uint8_t* AttachedPoint(TableT& t, const LineEnd& end) {
  auto* r = Attached(t, end);
  return r ? StateAt(r->pointState, end.point) : nullptr;
}

inline bool Pressurised(std::uint8_t s) {
  return s == signal::On || s == signal::Blocked;
}

// One pass of the control phase: junctions, element inputs, elements, element
// and junction outputs, memory and sequencer inputs, memories, their outputs,
// then the sequencers.
void ControlPass(Circuit& c, StepObserver& view);
// One pass of the power phase: junctions, valve supplies and chambers, valve
// outputs, then the lines fed by valves and junctions.
void PowerPass(Circuit& c);

// The output of a control element from its inputs, kind and position, and
// for a timer the run state the step's hook left.
std::uint8_t ElementOutput(const ControlElement& e, const ElementRunState& run);
// Writes a valve's outputs from its supply state and position.
void ApplyValvePorts(Valve& v);
// The position the pilots L and R command, or 0 for none.
int CommandedPosition(const Valve& v);

}  // namespace vorn::sim
