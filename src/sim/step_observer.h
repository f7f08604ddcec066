// What the simulation reports while it changes the circuit. It draws nothing
// itself: run mode listens and animates the symbols at exactly these moments
// (the order of the drawing decides the picture), and any other listener, for
// instance a recorder of the states after each step, can be attached beside it.
// Every report has an empty default, so a listener overrides only what it uses.
#pragma once

#include <string_view>

namespace vorn {

class StepObserver {
 public:
  virtual ~StepObserver() = default;

  // A valve is set to a position (also the one it already has): before and
  // after the valve and its two actuators change.
  virtual void ValveSetting(int /*valve*/) {}
  virtual void ValveSet(int /*valve*/) {}
  // A control element turns over: before and after.
  virtual void ElementToggling(int /*element*/) {}
  virtual void ElementToggled(int /*element*/) {}
  // A cylinder's piston moves one step: before and after.
  virtual void CylinderMoving(int /*cylinder*/) {}
  virtual void CylinderMoved(int /*cylinder*/) {}
  // A control pass has worked out the state of a memory, or the step of a
  // sequencer; reported in every pass, whether it changed or not.
  virtual void MemoryUpdated(int /*memory*/) {}
  virtual void SequencerUpdated(int /*sequencer*/) {}
  // A control pass is over, `last` when it was the last of its time step.
  // Nothing changes and nothing is reported between two passes of a step.
  virtual void ControlPassEnded(bool /*last*/) {}
  // Every line has its state for this time step.
  virtual void SignalsPropagated() {}
  // A double-acting cylinder fed on both sides or on none does not move.
  virtual void CylinderStalled(int /*cylinder*/, std::string_view /*warning*/) {}
  // A run-mode cycle begins: before the spring return and the sensing, and
  // after them, when the circuit is as the user sees it until the next click.
  virtual void CycleStarting() {}
  virtual void CycleStarted() {}
  // A click on the clock, before anything of its time step changes: what is
  // reported between CycleStarted and this came from the user's clicks.
  virtual void TimeStepStarting() {}
  // The parts whose state lives through a run have moved on one time step,
  // before the propagation: once a time step.
  virtual void PartsStepped() {}
  // Only for a circuit with a GRAFCET: a stored action has set or reset the
  // memory, which was not so before, as the GRAFCET took its initial
  // situation or evolved (reported before GrafcetEvolved).
  virtual void MemoryStored(int /*memory*/) {}
  // It has taken its initial situation as the run starts, or evolved at the
  // beginning of a time step (before PartsStepped); its situation is as it
  // stays for the step. Once as the run starts and once a time step, whether
  // anything changed or not.
  virtual void GrafcetEvolved() {}
  // Its clearings did not end in a stable situation within the time step.
  virtual void GrafcetUnstable(std::string_view /*warning*/) {}
};

// Passes every report to two listeners, the first one first: the run mode's
// drawing and a listener beside it. Run mode without a second listener hands
// its drawing over alone, so a listener that is absent costs nothing.
class ObserverPair final : public StepObserver {
 public:
  ObserverPair(StepObserver& first, StepObserver& second) : first_(first), second_(second) {}

  void ValveSetting(int valve) override {
    first_.ValveSetting(valve);
    second_.ValveSetting(valve);
  }
  void ValveSet(int valve) override {
    first_.ValveSet(valve);
    second_.ValveSet(valve);
  }
  void ElementToggling(int element) override {
    first_.ElementToggling(element);
    second_.ElementToggling(element);
  }
  void ElementToggled(int element) override {
    first_.ElementToggled(element);
    second_.ElementToggled(element);
  }
  void CylinderMoving(int cylinder) override {
    first_.CylinderMoving(cylinder);
    second_.CylinderMoving(cylinder);
  }
  void CylinderMoved(int cylinder) override {
    first_.CylinderMoved(cylinder);
    second_.CylinderMoved(cylinder);
  }
  void MemoryUpdated(int memory) override {
    first_.MemoryUpdated(memory);
    second_.MemoryUpdated(memory);
  }
  void SequencerUpdated(int sequencer) override {
    first_.SequencerUpdated(sequencer);
    second_.SequencerUpdated(sequencer);
  }
  void ControlPassEnded(bool last) override {
    first_.ControlPassEnded(last);
    second_.ControlPassEnded(last);
  }
  void SignalsPropagated() override {
    first_.SignalsPropagated();
    second_.SignalsPropagated();
  }
  void CylinderStalled(int cylinder, std::string_view warning) override {
    first_.CylinderStalled(cylinder, warning);
    second_.CylinderStalled(cylinder, warning);
  }
  void CycleStarting() override {
    first_.CycleStarting();
    second_.CycleStarting();
  }
  void CycleStarted() override {
    first_.CycleStarted();
    second_.CycleStarted();
  }
  void TimeStepStarting() override {
    first_.TimeStepStarting();
    second_.TimeStepStarting();
  }
  void PartsStepped() override {
    first_.PartsStepped();
    second_.PartsStepped();
  }
  void MemoryStored(int memory) override {
    first_.MemoryStored(memory);
    second_.MemoryStored(memory);
  }
  void GrafcetEvolved() override {
    first_.GrafcetEvolved();
    second_.GrafcetEvolved();
  }
  void GrafcetUnstable(std::string_view warning) override {
    first_.GrafcetUnstable(warning);
    second_.GrafcetUnstable(warning);
  }

 private:
  StepObserver& first_;
  StepObserver& second_;
};

}  // namespace vorn
