// The record of a run: after every time step, the state the user then sees
// (each cylinder's piston step, each limit switch's contact, each memory's
// state, each sequencer's current step, each timer's and counter's output and
// count, the GRAFCET's active steps when the circuit has one), the valves and
// the devices worked by hand as that step left them, and the devices the user
// operated before that step. Step 0 is the state
// when run mode starts, after its first cycle began. A StepRecorder listens
// beside run mode's drawing and fills it.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/circuit.h"
#include "sim/step_observer.h"

namespace vorn {

// A click of the user on a device: a valve (pick::Valve) or a control element
// (pick::ControlElement), with its record number.
struct OperatedDevice {
  std::uint8_t kind;
  std::int16_t index;
  bool operator==(const OperatedDevice&) const = default;
};

class StepRecord {
 public:
  // The columns of `c`: its cylinders, valves (not its flow controls, which
  // have no position), manual devices, limit switches, memories (not its
  // counters, which are no memories), sequencers, timers and counters, each
  // in table order, and the GRAFCET's situation when it has steps. No step yet.
  explicit StepRecord(const Circuit& c);

  int Cylinders() const { return cylinders_; }
  int Valves() const { return static_cast<int>(valveRecords_.size()); }
  int Buttons() const { return static_cast<int>(buttonElements_.size()); }
  int Switches() const { return static_cast<int>(switchElements_.size()); }
  int Memories() const { return static_cast<int>(memoryRecords_.size()); }
  int Sequencers() const { return sequencers_; }
  int Timers() const { return static_cast<int>(timerElements_.size()); }
  int Counters() const { return static_cast<int>(counterRecords_.size()); }
  // The record number of each valve and memory, the control element number
  // of each manual device, limit switch and timer, the memory record number
  // of each counter, in table order.
  const std::vector<int>& ValveRecords() const { return valveRecords_; }
  const std::vector<int>& ButtonElements() const { return buttonElements_; }
  const std::vector<int>& SwitchElements() const { return switchElements_; }
  const std::vector<int>& MemoryRecords() const { return memoryRecords_; }
  const std::vector<int>& TimerElements() const { return timerElements_; }
  const std::vector<int>& CounterRecords() const { return counterRecords_; }

  int Steps() const { return static_cast<int>(operated_.size()); }
  // Column k (from 0) of step `step` (from 0).
  int CylinderPosition(int step, int k) const { return Value(step, k); }
  // The piston's way along its stroke: its position, and the part of the
  // next one a stroke slowed by a flow control has waited for
  // (sim/throttles.h), so that a slowed stroke goes at its own pace.
  double CylinderStroke(int step, int k) const {
    return Value(step, k) + static_cast<double>(Value(step, ProgressColumn() + k)) / StrokeUnit;
  }
  int ValvePosition(int step, int k) const { return Value(step, cylinders_ + k); }
  // Whether the manual device was pressed (switched on) during time step `step`.
  bool ButtonPressed(int step, int k) const { return Value(step, ButtonColumn() + k) != 0; }
  bool SwitchTouched(int step, int k) const { return Value(step, SwitchColumn() + k) != 0; }
  bool MemorySet(int step, int k) const { return Value(step, MemoryColumn() + k) != 0; }
  int SequencerStep(int step, int k) const { return Value(step, SequencerColumn() + k); }
  // Whether the timer's or the counter's output carried a signal in the step,
  // and the steps it has counted or its count.
  bool TimerOn(int step, int k) const { return Value(step, TimerColumn() + 2 * k) != 0; }
  int TimerCount(int step, int k) const { return Value(step, TimerColumn() + 2 * k + 1); }
  bool CounterOn(int step, int k) const { return Value(step, CounterColumn() + 2 * k) != 0; }
  int CounterCount(int step, int k) const { return Value(step, CounterColumn() + 2 * k + 1); }
  // Whether the circuit has a GRAFCET, the numbers its steps show (by step
  // index from 1: GrafcetStepNumbers()[i - 1]), the active steps after time
  // step `step` (bit i - 1 for step index i) and their numbers in ascending
  // order joined by "+" ("2+5"; empty when none is active).
  bool HasGrafcet() const { return !stepNumbers_.empty(); }
  const std::vector<int>& GrafcetStepNumbers() const { return stepNumbers_; }
  std::uint64_t ActiveSteps(int step) const { return activeSteps_[static_cast<std::size_t>(step)]; }
  std::string ActiveStepsText(int step) const;
  // The devices operated between the previous step and this one, in order.
  std::span<const OperatedDevice> Operated(int step) const {
    return operated_[static_cast<std::size_t>(step)];
  }

  // What the start of the next cycle puts back: it releases the push buttons
  // and springs the hand-worked valves back to rest before the step is
  // recorded, so a step's row holds these as the step left them, or a click
  // would never show on its device.
  struct Held {
    std::vector<std::int16_t> buttons;  // one per manual device, 1 pressed
    std::vector<std::int16_t> valves;   // every valve's position, by column
  };
  // The manual devices and valves of `c` as they are now.
  void ReadHeld(const Circuit& c, Held& held) const;

  // Appends the state `c` is in now as the next step, the manual devices and
  // valves as `held` (from ReadHeld) holds them.
  void Append(const Circuit& c, const Held& held, std::vector<OperatedDevice> operated);
  // The same with every device as `c` holds it now.
  void Append(const Circuit& c, std::vector<OperatedDevice> operated);

 private:
  // A part of a position in the stroke's column: every slowdown divides it.
  static constexpr int StrokeUnit = 2520;

  int ButtonColumn() const { return cylinders_ + Valves(); }
  int SwitchColumn() const { return ButtonColumn() + Buttons(); }
  int MemoryColumn() const { return SwitchColumn() + Switches(); }
  int SequencerColumn() const { return MemoryColumn() + Memories(); }
  int TimerColumn() const { return SequencerColumn() + sequencers_; }  // two each
  int CounterColumn() const { return TimerColumn() + 2 * Timers(); }   // two each
  int ProgressColumn() const { return CounterColumn() + 2 * Counters(); }
  int Width() const { return ProgressColumn() + cylinders_; }
  int Value(int step, int column) const {
    return values_[static_cast<std::size_t>(step * Width() + column)];
  }

  int cylinders_;
  int sequencers_;
  std::vector<int> valveRecords_;
  std::vector<int> buttonElements_;
  std::vector<int> switchElements_;
  std::vector<int> memoryRecords_;
  std::vector<int> timerElements_;
  std::vector<int> counterRecords_;
  std::vector<int> stepNumbers_;
  std::vector<std::uint64_t> activeSteps_;  // one per step, with a GRAFCET
  std::vector<std::int16_t> values_;        // one row of Width() per step
  std::vector<std::vector<OperatedDevice>> operated_;
};

// The record as CSV: a header line "step,cyl1,...,valve<V>,...,button<N>,...,
// switch<N>,...,mem<M>,...,seq1,...,timer1,...,counter1,..." (V the valve's
// record number, N the element number, M the memory's record number; the
// timers and counters numbered in table order), then one line per step, step
// 0 first; buttons, contacts and memories are 0 or 1, a timer its steps
// counted, a counter its count. A circuit with a GRAFCET has a last column
// "grafcet": its active steps ("2", "2+5"). Lines end with a line feed.
std::string StepRecordCsv(const StepRecord& r);

// Records a run as run mode reports it. Each cycle that has begun adds a step;
// a valve set or a control element turned over outside a time step or a cycle
// is the user's click, noted for the next step. The manual devices and the
// valves are read as the cycle that ends a time step starts, before it
// releases the push buttons and springs the hand-worked valves back.
class StepRecorder final : public StepObserver {
 public:
  explicit StepRecorder(const Circuit& c) : c_(c), record_(c) {}

  const StepRecord& Record() const { return record_; }
  // Called after every step added, for instance to show it.
  void OnStep(std::function<void()> listener) { onStep_ = std::move(listener); }

  void ValveSet(int valve) override;
  void ElementToggled(int element) override;
  void CycleStarting() override;
  void CycleStarted() override;
  void TimeStepStarting() override {
    busy_ = true;
    stepRan_ = true;
  }

 private:
  const Circuit& c_;
  StepRecord record_;
  std::vector<OperatedDevice> pending_;
  StepRecord::Held held_;
  bool busy_ = false;
  bool stepRan_ = false;  // since the last cycle began
  std::function<void()> onStep_;
};

}  // namespace vorn
