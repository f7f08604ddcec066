// How run mode shows what the simulation reports, on the drawing and the
// status panel: a valve, control element or cylinder that changes is drawn in
// white before and in black after, which animates it in place; the memories
// and step lamps are drawn again after every control pass; every line takes
// the colour of its state once the signals are through; a cylinder that
// cannot move is reported in red for a second, and so is a GRAFCET that finds
// no stable situation; each cycle shows the prompt. A memory a stored action
// of the GRAFCET sets or resets is drawn again at once.
//
// The control passes of a time step mostly report the very same memory states
// and lamps again and again. A pass that reports exactly what the two passes
// before it reported, with nothing drawn in between, would paint every pixel
// as it already is: its drawing is held back while its reports repeat the
// last pass's, left out when the pass ends the same, and made as soon as a
// report differs. Only on a surface where such a repeat changes nothing.
//
// A timer and a counter show their count against their setting during a
// run: as the run begins, each is drawn again in that form, and whenever a
// time step changes what one shows, its old picture is drawn in white and
// the new one in black. A RunView watches one run.
#pragma once

#include <vector>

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
  void ControlPassEnded(bool last) override;
  void SignalsPropagated() override;
  void CylinderStalled(int cylinder, std::string_view warning) override;
  void CycleStarting() override;
  void CycleStarted() override;
  void PartsStepped() override;
  void MemoryStored(int memory) override;
  void GrafcetUnstable(std::string_view warning) override;

 private:
  // One report of a control pass: a memory or a sequencer's lamps, with what
  // their drawing shows.
  struct PassReport {
    bool lamps;
    int index;
    int shown;
    int count = 0;  // a counter's, with its output
    bool operator==(const PassReport&) const = default;
  };
  // Where a pass's drawing goes; a pass is only repeated onto the same.
  struct PassTarget {
    float zoom;
    Surface* surface;
    bool operator==(const PassTarget&) const = default;
  };

  void Report(PassReport report);
  void DrawReport(const PassReport& report);
  // Draws what is held back.
  void DrawHeld();
  // Anything else is drawn next: the passes so far say nothing any more.
  void ForgetPasses();
  PassTarget Target() const;

  // The run state each timer's and counter's picture shows, by index; null
  // for the other parts and before the run's first cycle.
  const ElementRunState* ShownElement(int element) const;
  const ElementRunState* ShownMemory(int memory) const;
  // Draws again every timer and counter whose picture shows another run
  // state than its own; `first`: all of them, whose pictures show no run yet.
  void ShowRunStates(bool first);
  void DrawElement(int element);
  void DrawMemoryOrCounter(int memory);

  std::vector<ElementRunState> shownElements_;
  std::vector<ElementRunState> shownMemories_;
  bool running_ = false;  // the first cycle has begun

  std::vector<PassReport> lastPass_;
  std::vector<PassReport> thisPass_;
  int repeats_ = 0;       // passes in a row that reported lastPass_
  bool holding_ = false;  // thisPass_ is held back: it repeats lastPass_ so far
  PassTarget target_{};

  const Circuit& c_;
  DrawState& d_;
  Host& host_;
};

}  // namespace vorn
