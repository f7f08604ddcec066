#include "run/run_view.h"

#include <cstdint>

#include "render/primitives.h"
#include "render/redraw.h"
#include "run/run_mode.h"

namespace vorn {

namespace {

// Time given to read a cylinder's warning before the next cylinder moves.
constexpr int WarningPauseMs = 1000;

// The drawings run mode repeats most, as groups of the surface: a memory is
// drawn after every control pass, the lamps too, and every line after every
// step, mostly as they already are.
enum GroupKind : std::uint32_t { MemoryGroup = 1, LampGroup, PowerLineGroup, ControlLineGroup };

std::uint32_t GroupId(GroupKind kind, int index) {
  return kind << 24 | (static_cast<std::uint32_t>(index) & 0xFFFFFF);
}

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
  const SurfaceGroup group(d_.DrawSurface, GroupId(MemoryGroup, memory));
  DrawMemory(c_, d_, memory, MemoryColour, false);
}

void RunView::SequencerUpdated(int sequencer) {
  const SurfaceGroup group(d_.DrawSurface, GroupId(LampGroup, sequencer));
  DrawStepIndicators(c_, d_, sequencer);
}

void RunView::SignalsPropagated() {
  for (int i = 1; i <= c_.powerLine.count; ++i) {
    const SurfaceGroup group(d_.DrawSurface, GroupId(PowerLineGroup, i));
    DrawPowerLine(c_, d_, i, false);
  }
  for (int i = 1; i <= c_.controlLine.count; ++i) {
    const SurfaceGroup group(d_.DrawSurface, GroupId(ControlLineGroup, i));
    DrawControlLine(c_, d_, i, false);
  }
}

void RunView::CylinderStalled(int, std::string_view warning) {
  host_.ShowStatus(Red, warning);
  host_.Pause(WarningPauseMs);
}

void RunView::CycleStarting() {
  host_.ShowStatus(RunStatusColour, RunPrompt);
}

}  // namespace vorn
