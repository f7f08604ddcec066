// The step sequencer: a row of step boxes between two end blocks, and its
// step lamps, which are painted separately from the symbol.
#include <algorithm>

#include "render/primitives.h"
#include "render/redraw.h"
#include "render/symbol_geometry.h"

namespace vorn {

namespace {

using namespace symbol;

// Coordinates are formed in extended precision from the single-precision
// record fields and handed to the primitives in single precision.
constexpr Ext StepWidth = 43.2L;  // width of one step box

// The record holds connection points for eight steps only.
constexpr int MaxSteps = 8;

}  // namespace

void DrawSequencer(const Circuit& c, DrawState& d, int index, bool blackAndWhite) {
  const Sequencer& q = c.sequencer[index];
  const Ext X = q.x, Y = q.y;
  const int n = q.stepCount;
  BeginGroup(d);
  SetDrawColor(d, Black);

  const float top = F(Y - 21.6L);
  const float bottom = F(Y + 21.6L);
  DrawRect(d, q.x, top, F(X + 10.8L), bottom);
  DrawRect(d, F(X + n * StepWidth + 10.8L), top, F(X + 21.6L + n * StepWidth), bottom);

  for (int s = 1; s <= n; ++s) {
    const float left = F(X + 10.8L + (s - 1) * StepWidth);
    const float right = F(X + 10.8L + s * StepWidth);
    DrawRect(d, left, top, right, bottom);
    const float xs = F(X + 32.4L + (s - 1) * StepWidth);
    DrawLine(d, xs, bottom, xs, F(Y + 32.4L));
    DrawLine(d, xs, top, xs, F(Y - 32.4L));
    DrawDashLine(d, left, bottom, right, top);
  }

  for (int k = 1; k <= 4; ++k) {
    const float y = F(Y + k * StepWidth / 5 - 21.6L);
    DrawLine(d, q.x, y, F(X - 10.8L), y);
  }

  const Ext w = F(n * StepWidth + 21.6L);
  DrawLine(d, F(X + w), F(Y + 8.64L - 21.6L), F(X + w + 10.8L), F(Y + 8.64L - 21.6L));
  DrawLine(d, F(X + w), F(Y + 34.56L - 21.6L), F(X + w + 10.8L), F(Y + 34.56L - 21.6L));

  if (!blackAndWhite) {
    // A step count beyond the record's points (a damaged file) gets dots
    // for the steps that have points only.
    const int dotted = std::clamp(n, 0, MaxSteps);
    for (int s = 1; s <= dotted; ++s) {
      FillDot(d, Magenta, q.pointX[seqpoint::Condition(s)], q.pointY[seqpoint::Condition(s)]);
      FillDot(d, Magenta, q.pointX[seqpoint::Output(s)], q.pointY[seqpoint::Output(s)]);
    }
    for (int k = seqpoint::StepOneActive; k <= seqpoint::EndOfCycle; ++k)
      FillDot(d, Magenta, q.pointX[k], q.pointY[k]);
  }

  SetDrawColor(d, Black);
  EndGroup(d);
}

void DrawStepIndicators(const Circuit& c, DrawState& d, int index) {
  const Sequencer& q = c.sequencer[index];
  const Ext X = q.x, Y = q.y;
  // FillMarker has no SVG form, so the lamps only ever reach the surface.
  for (int i = 1; i <= q.stepCount; ++i) {
    FillMarker(d, i == q.currentStep ? Black : White, F(X + (i - 1) * StepWidth + 21.6L),
               F(Y - 10.8L));
  }
}

}  // namespace vorn
