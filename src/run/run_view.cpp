#include "run/run_view.h"

#include "model/part_settings.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "run/run_mode.h"

namespace vorn {

namespace {

// Time given to read a cylinder's warning before the next cylinder moves.
constexpr int WarningPauseMs = 1000;

// What of a run state a symbol shows.
bool ShowsTheSame(const ElementRunState& a, const ElementRunState& b) {
  return a.count == b.count && a.output == b.output;
}

template <class Shown>
const ElementRunState* ShownAt(const Shown& shown, int index, bool hasSetting) {
  if (!hasSetting || index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
  return &shown[static_cast<std::size_t>(index)];
}

}  // namespace

const ElementRunState* RunView::ShownElement(int element) const {
  const bool timer = element >= 1 && element <= c_.controlElement.count &&
                     ElementSettingOf(c_.controlElement[element].kind);
  return ShownAt(shownElements_, element, timer);
}

const ElementRunState* RunView::ShownMemory(int memory) const {
  const bool counter =
      memory >= 1 && memory <= c_.memory.count && MemorySettingOf(c_.memory.Extra(memory).kind);
  return ShownAt(shownMemories_, memory, counter);
}

void RunView::ShowRunStates(bool first) {
  for (int i = 1; i <= c_.controlElement.count; ++i) {
    const ElementRunState* shown = ShownElement(i);
    const ElementRunState& now = c_.controlElement.Extra(i).run;
    if (!shown || (!first && ShowsTheSame(*shown, now))) continue;
    DrawControlElement(c_, d_, i, White, false, first ? nullptr : shown);
    shownElements_[static_cast<std::size_t>(i)] = now;
    DrawControlElement(c_, d_, i, Black, false, shown);
  }
  for (int i = 1; i <= c_.memory.count; ++i) {
    const ElementRunState* shown = ShownMemory(i);
    const ElementRunState& now = c_.memory.Extra(i).run;
    if (!shown || (!first && ShowsTheSame(*shown, now))) continue;
    DrawMemory(c_, d_, i, White, false, first ? nullptr : shown);
    shownMemories_[static_cast<std::size_t>(i)] = now;
    DrawMemory(c_, d_, i, MemoryColour, false, shown);
  }
}

void RunView::DrawElement(int element) {
  DrawControlElement(c_, d_, element, Black, false, ShownElement(element));
}

void RunView::DrawMemoryOrCounter(int memory) {
  const ElementRunState* shown = ShownMemory(memory);
  if (shown && !ShowsTheSame(*shown, c_.memory.Extra(memory).run)) {
    DrawMemory(c_, d_, memory, White, false, shown);
    shownMemories_[static_cast<std::size_t>(memory)] = c_.memory.Extra(memory).run;
  }
  DrawMemory(c_, d_, memory, MemoryColour, false, shown);
}

RunView::PassTarget RunView::Target() const {
  return {d_.ZoomFactor, d_.DrawSurface};
}

void RunView::DrawReport(const PassReport& report) {
  if (report.lamps)
    DrawStepIndicators(c_, d_, report.index);
  else
    DrawMemoryOrCounter(report.index);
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
  DrawControlElement(c_, d_, element, White, false, ShownElement(element));
}

void RunView::ElementToggled(int element) {
  ForgetPasses();
  DrawElement(element);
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
  const ElementRunState& run = c_.memory.Extra(memory).run;
  Report({false, memory, c_.memory[memory].position, run.count | run.output << 16});
}

void RunView::SequencerUpdated(int sequencer) {
  const Sequencer& q = c_.sequencer[sequencer];
  Report({true, sequencer, q.currentStep | q.stepCount << 8});
}

void RunView::SignalsPropagated() {
  ForgetPasses();
  for (int i = 1; i <= c_.powerLine.count; ++i) DrawPowerLine(c_, d_, i, false);
  for (int i = 1; i <= c_.controlLine.count; ++i) DrawControlLine(c_, d_, i, false);
  ShowRunStates(false);
}

void RunView::PartsStepped() {
  ForgetPasses();
  ShowRunStates(false);
}

void RunView::CylinderStalled(int, std::string_view warning) {
  ForgetPasses();
  host_.ShowStatus(Red, warning);
  host_.Pause(WarningPauseMs);
}

void RunView::MemoryStored(int memory) {
  ForgetPasses();
  DrawMemoryOrCounter(memory);
}

void RunView::GrafcetUnstable(std::string_view warning) {
  ForgetPasses();
  host_.ShowStatus(Red, warning);
  host_.Pause(WarningPauseMs);
}

void RunView::CycleStarting() {
  ForgetPasses();
  if (!running_) {
    // The run has set every run state back: the timers and counters, drawn
    // without a run so far, show theirs from now on.
    running_ = true;
    shownElements_.assign(static_cast<std::size_t>(c_.controlElement.count) + 1, {});
    shownMemories_.assign(static_cast<std::size_t>(c_.memory.count) + 1, {});
    ShowRunStates(true);
  }
  host_.ShowStatus(RunStatusColour, RunPrompt);
}

void RunView::CycleStarted() {
  ForgetPasses();
}

}  // namespace vorn
