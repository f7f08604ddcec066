// The record of a run: after every time step, the state the user then sees
// (each cylinder's piston step, each valve's position, each limit switch's
// contact, each sequencer's current step) and the devices the user operated
// before that step. Step 0 is the state when run mode starts, after its first
// cycle began. A StepRecorder listens beside run mode's drawing and fills it.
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

// The limit switches of a record are the roller switches, the contacts a rod
// end actuates.
bool IsLimitSwitch(const ControlElement& e);

class StepRecord {
 public:
  // The columns of `c`: its cylinders, valves, limit switches and sequencers
  // in table order. No step yet.
  explicit StepRecord(const Circuit& c);

  int Cylinders() const { return cylinders_; }
  int Valves() const { return valves_; }
  int Switches() const { return static_cast<int>(switchElements_.size()); }
  int Sequencers() const { return sequencers_; }
  // The control element number of each limit switch, in table order.
  const std::vector<int>& SwitchElements() const { return switchElements_; }

  int Steps() const { return static_cast<int>(operated_.size()); }
  // Column k (from 0) of step `step` (from 0).
  int CylinderPosition(int step, int k) const { return Value(step, k); }
  int ValvePosition(int step, int k) const { return Value(step, cylinders_ + k); }
  bool SwitchTouched(int step, int k) const { return Value(step, cylinders_ + valves_ + k) != 0; }
  int SequencerStep(int step, int k) const {
    return Value(step, cylinders_ + valves_ + Switches() + k);
  }
  // The devices operated between the previous step and this one, in order.
  std::span<const OperatedDevice> Operated(int step) const {
    return operated_[static_cast<std::size_t>(step)];
  }

  // Appends the state `c` is in now as the next step.
  void Append(const Circuit& c, std::vector<OperatedDevice> operated);

 private:
  int Width() const { return cylinders_ + valves_ + Switches() + sequencers_; }
  int Value(int step, int column) const {
    return values_[static_cast<std::size_t>(step * Width() + column)];
  }

  int cylinders_;
  int valves_;
  int sequencers_;
  std::vector<int> switchElements_;
  std::vector<std::int16_t> values_;  // one row of Width() per step
  std::vector<std::vector<OperatedDevice>> operated_;
};

// The record as CSV: a header line "step,cyl1,...,valve1,...,switch<N>,...,
// seq1,..." (N the element number), then one line per step, step 0 first;
// contacts are 0 or 1. Lines end with a line feed.
std::string StepRecordCsv(const StepRecord& r);

// Records a run as run mode reports it. Each cycle that has begun adds a step;
// a valve set or a control element turned over outside a time step or a cycle
// is the user's click, noted for the next step.
class StepRecorder final : public StepObserver {
 public:
  explicit StepRecorder(const Circuit& c) : c_(c), record_(c) {}

  const StepRecord& Record() const { return record_; }
  // Called after every step added, for instance to show it.
  void OnStep(std::function<void()> listener) { onStep_ = std::move(listener); }

  void ValveSet(int valve) override;
  void ElementToggled(int element) override;
  void CycleStarting() override { busy_ = true; }
  void CycleStarted() override;
  void TimeStepStarting() override { busy_ = true; }

 private:
  const Circuit& c_;
  StepRecord record_;
  std::vector<OperatedDevice> pending_;
  bool busy_ = false;
  std::function<void()> onStep_;
};

}  // namespace vorn
