#include "run/run_view.h"

#include "render/primitives.h"
#include "render/redraw.h"
#include "run/run_mode.h"

namespace vorn {

namespace {

// Time given to read a cylinder's warning before the next cylinder moves.
constexpr int WarningPauseMs = 1000;

}  // namespace

RunView::PassTarget RunView::Target() const {
  return {d_.ZoomFactor, d_.DrawSurface};
}

void RunView::DrawReport(const PassReport& report) {
  if (report.lamps)
    DrawStepIndicators(c_, d_, report.index);
  else
    DrawMemory(c_, d_, report.index, MemoryColour, false);
}

void RunView::DrawHeld() {
  if (!holding_) return;
  holding_ = false;
  for (const PassReport& report : thisPass_) DrawReport(report);
}

void RunView::ForgetPasses() {
  DrawHeld();
  lastPass_.clear();
  thisPass_.clear();
  repeats_ = 0;
}

void RunView::Report(PassReport report) {
  if (holding_ && Target() != target_) ForgetPasses();
  if (holding_) {
    if (thisPass_.size() < lastPass_.size() && report == lastPass_[thisPass_.size()]) {
      thisPass_.push_back(report);
      return;
    }
    DrawHeld();
  }
  thisPass_.push_back(report);
  DrawReport(report);
}

void RunView::ControlPassEnded(bool last) {
  // A pass that stopped short of the last one is not its repeat.
  if (thisPass_.size() != lastPass_.size()) DrawHeld();
  // A pass's drawing leaves the pen, brush and colours it sets as it sets
  // them and the others as they were. So once two passes in a row have drawn
  // the same, the next equal pass starts from the very state the last one
  // started from, over the picture the last one left: it changes nothing.
  const bool same = thisPass_ == lastPass_ && Target() == target_;
  repeats_ = same ? repeats_ + 1 : 1;
  lastPass_.swap(thisPass_);
  thisPass_.clear();
  target_ = Target();
  holding_ = repeats_ >= 2 && d_.DrawSurface && d_.DrawSurface->RepeatsChangeNothing();
  if (last) ForgetPasses();
}

void RunView::ValveSetting(int valve) {
  ForgetPasses();
  DrawValve(c_, d_, valve, White, false);
}

void RunView::ValveSet(int valve) {
  ForgetPasses();
  DrawValve(c_, d_, valve, Black, false);
}

void RunView::ElementToggling(int element) {
  ForgetPasses();
  DrawControlElement(c_, d_, element, White, false);
}

void RunView::ElementToggled(int element) {
  ForgetPasses();
  DrawControlElement(c_, d_, element, Black, false);
}

void RunView::CylinderMoving(int cylinder) {
  ForgetPasses();
  DrawCylinder(c_, d_, cylinder, White, false);
}

void RunView::CylinderMoved(int cylinder) {
  ForgetPasses();
  DrawCylinder(c_, d_, cylinder, Black, false);
}

void RunView::MemoryUpdated(int memory) {
  Report({false, memory, c_.memory[memory].position});
}

void RunView::SequencerUpdated(int sequencer) {
  const Sequencer& q = c_.sequencer[sequencer];
  Report({true, sequencer, q.currentStep | q.stepCount << 8});
}

void RunView::SignalsPropagated() {
  ForgetPasses();
  for (int i = 1; i <= c_.powerLine.count; ++i) DrawPowerLine(c_, d_, i, false);
  for (int i = 1; i <= c_.controlLine.count; ++i) DrawControlLine(c_, d_, i, false);
}

void RunView::CylinderStalled(int, std::string_view warning) {
  ForgetPasses();
  host_.ShowStatus(Red, warning);
  host_.Pause(WarningPauseMs);
}

void RunView::CycleStarting() {
  ForgetPasses();
  host_.ShowStatus(RunStatusColour, RunPrompt);
}

void RunView::CycleStarted() {
  ForgetPasses();
}

}  // namespace vorn
