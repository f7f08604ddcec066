#include "run/run_view.h"

#include "render/primitives.h"
#include "render/redraw.h"
#include "run/run_mode.h"

namespace vorn {

namespace {

// Time given to read a cylinder's warning before the next cylinder moves.
constexpr int WarningPauseMs = 1000;

}  // namespace

void RunView::ValveSetting(int valve) {
  DrawValve(c_, d_, valve, White, false);
}

void RunView::ValveSet(int valve) {
  DrawValve(c_, d_, valve, Black, false);
}

void RunView::ElementToggling(int element) {
  DrawControlElement(c_, d_, element, White, false);
}

void RunView::ElementToggled(int element) {
  DrawControlElement(c_, d_, element, Black, false);
}

void RunView::CylinderMoving(int cylinder) {
  DrawCylinder(c_, d_, cylinder, White, false);
}

void RunView::CylinderMoved(int cylinder) {
  DrawCylinder(c_, d_, cylinder, Black, false);
}

void RunView::MemoryUpdated(int memory) {
  DrawMemory(c_, d_, memory, MemoryColour, false);
}

void RunView::SequencerUpdated(int sequencer) {
  DrawStepIndicators(c_, d_, sequencer);
}

void RunView::SignalsPropagated() {
  for (int i = 1; i <= c_.powerLine.count; ++i) DrawPowerLine(c_, d_, i, false);
  for (int i = 1; i <= c_.controlLine.count; ++i) DrawControlLine(c_, d_, i, false);
}

void RunView::CylinderStalled(int, std::string_view warning) {
  host_.ShowStatus(Red, warning);
  host_.Pause(WarningPauseMs);
}

void RunView::CycleStarting() {
  host_.ShowStatus(RunStatusColour, RunPrompt);
}

}  // namespace vorn
