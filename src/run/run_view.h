// How run mode shows what the simulation reports, on the drawing and the
// status panel: a valve, control element or cylinder that changes is drawn in
// white before and in black after, which animates it in place; the memories
// and step lamps are drawn again after every control pass; every line takes
// the colour of its state once the signals are through; a cylinder that
// cannot move is reported in red for a second; each cycle shows the prompt.
#pragma once

#include "model/circuit.h"
#include "render/draw_state.h"
#include "sim/step_observer.h"
#include "workspace/host.h"

namespace vorn {

class RunView final : public StepObserver {
 public:
  RunView(const Circuit& c, DrawState& d, Host& host) : c_(c), d_(d), host_(host) {}

  void ValveSetting(int valve) override;
  void ValveSet(int valve) override;
  void ElementToggling(int element) override;
  void ElementToggled(int element) override;
  void CylinderMoving(int cylinder) override;
  void CylinderMoved(int cylinder) override;
  void MemoryUpdated(int memory) override;
  void SequencerUpdated(int sequencer) override;
  void SignalsPropagated() override;
  void CylinderStalled(int cylinder, std::string_view warning) override;
  void CycleStarting() override;

 private:
  const Circuit& c_;
  DrawState& d_;
  Host& host_;
};

}  // namespace vorn
