// The displacement-step diagram of a run: one track per cylinder (its stroke
// over the time steps, rod in at the bottom, rod out at the top), then one per
// valve (its position as a step line), one per manual device (pressed or
// not), one per limit switch (touched or released), one per memory (set or
// reset), one per sequencer (its current step), one per timer and one per
// counter (its output on or off, the steps counted or the count written over
// it where they change), and for a circuit with a GRAFCET one of its active
// steps (their numbers, "2+5", written where they change); the steps numbered along
// the bottom, a mark on the step line where the user operated a device, and a
// vertical line at the current (last) step. Step line s is the state after
// time step s; a change a step made is drawn over that step, from the line it
// starts from, so that a click, the valve it switches and the stroke it starts
// begin on the same line; a limit switch changes on the line where the stroke
// reaches it. Power is red, control magenta; line widths and dots tell the
// tracks apart in black and white.
#pragma once

#include <string>
#include <vector>

#include "diagram/diagram_canvas.h"
#include "diagram/diagram_labels.h"
#include "sim/step_record.h"

namespace vorn {

// Which part of the diagram a picture shows.
struct DiagramView {
  int firstStep = 0;   // the step at the left of the plot
  int stepWidth = 16;  // pixels from one step to the next
  int top = 0;         // pixels scrolled off the top
  int width = 0;       // of the picture
  int height = 0;
  // The least room from one step number to the next along the bottom: the
  // numbered steps are the multiples of 1, 2, 5, 10, 20... that keep them so
  // far apart at least.
  int numberSpacing = 30;
};

inline constexpr int DiagramLabelWidth = 120;  // the names' column, left of the plot
inline constexpr int DiagramMinStepWidth = 3;
inline constexpr int DiagramMaxStepWidth = 24;

// The height of the whole diagram of `record`, and the width of its plot
// with all its steps at `stepWidth`, the names' column included; the same
// for a plot of `steps` steps.
int DiagramHeight(const StepRecord& record);
int DiagramWidth(const StepRecord& record, int stepWidth);
int DiagramWidth(int steps, int stepWidth);

// The step width that fits all the steps in `width` pixels, within the
// limits; the same for `steps` steps.
int FittingStepWidth(const StepRecord& record, int width);
int FittingStepWidth(int steps, int width);

// The rows of the whole diagram, top down: the margin above the tracks, the
// tracks in the order drawn, then the step axis.
struct DiagramTrackRows {
  std::vector<int> trackTops;  // the first row of each track
  int axisTop = 0;             // the row below the last track
  int height = 0;              // of the whole diagram
};
DiagramTrackRows TrackRowsOf(const StepRecord& record);
inline constexpr int DiagramTopMargin = 10;

// The whole diagram at a step width that keeps long runs to a few thousand pixels.
DiagramView WholeDiagram(const StepRecord& record);

// Draws the part `view` shows on a white canvas of its size.
void DrawDiagram(DiagramCanvas& canvas, const StepRecord& record, const DiagramLabels& labels,
                 const DiagramView& view);

// The whole diagram as an SVG document, as it is saved.
std::string DiagramSvgBytes(const StepRecord& record, const DiagramLabels& labels);

}  // namespace vorn
