#include "diagram/diagram_drawing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/cylinder_geometry.h"
#include "render/draw_state.h"
#include "render/primitives.h"

namespace vorn {

namespace {

constexpr int Margin = 10;         // above the first track and right of the last step
constexpr int CylinderTrack = 64;  // rod in to rod out: 7 steps of the piston
constexpr int PistonStepRise = 7;  // pixels per step of the piston
constexpr int CylinderRise = (RodOutPosition - RodInPosition) * PistonStepRise;
constexpr int ValveTrack = 34;
constexpr int OnOffTrack = 26;      // a button, a limit switch or a memory
constexpr int SequencerTrack = 48;  // the step numbers over the step line
constexpr int AxisHeight = 34;      // the marks and the step numbers
constexpr Rgb LightGrey = 0xD0D0D0;

// The highest valve position a track shows.
int ValveTop(const StepRecord& r, int k) {
  int top = 2;
  for (int s = 0; s < r.Steps(); ++s) top = std::max(top, r.ValvePosition(s, k));
  return top;
}

int SequencerTop(const StepRecord& r, int k) {
  int top = 1;
  for (int s = 0; s < r.Steps(); ++s) top = std::max(top, r.SequencerStep(s, k));
  return top;
}

// The spacing of the numbered steps: at least 30 pixels apart.
int NumberEvery(int stepWidth) {
  for (int every : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000})
    if (every * stepWidth >= 30) return every;
  return 10000;
}

// How a track goes from one step to the next: straight (a stroke, which moves
// over the whole step), or held, changing where the step begins (what the
// clicks and the propagation switch) or where it ends (the limit switches,
// sensed as the next cycle begins).
enum class Change { Stroke, AtStart, AtEnd };

class Painter {
 public:
  Painter(DiagramCanvas& canvas, const StepRecord& r, const DiagramView& v)
      : canvas_(canvas), v_(v) {
    const int plot = std::max(0, v.width - DiagramLabelWidth - Margin);
    first_ = std::clamp(v.firstStep, 0, std::max(0, r.Steps() - 1));
    last_ = std::min(r.Steps() - 1, first_ + plot / std::max(1, v.stepWidth) + 1);
  }

  int X(int step) const { return DiagramLabelWidth + Margin + (step - first_) * v_.stepWidth; }
  // Where the change a step made begins: the line the step starts from. The
  // clicks before the step, and the valves, memories and sequencers its
  // propagation switches, act from there, together with the strokes they start.
  int StartX(int step) const { return X(std::max(step - 1, first_)); }

  // A value over the steps shown, as a polyline.
  template <class Y>
  void Track(Y y, Change change, Rgb colour, int width, bool dotted, std::string_view role) {
    std::vector<Pixel> points;
    for (int s = first_; s <= last_; ++s) {
      const int py = y(s);
      if (change != Change::Stroke && !points.empty() && points.back().y != py) {
        if (change == Change::AtStart)
          points.push_back({StartX(s), py});
        else
          points.push_back({X(s), points.back().y});
      }
      points.push_back({X(s), py});
    }
    canvas_.Polyline(points, colour, width, dotted, role);
  }

  // A magenta track for each of `count` devices that are on or off, named
  // from `names`; `top` moves below them.
  template <class On>
  void OnOffTracks(int& top, int count, On on, const std::vector<std::string>& names, Change change,
                   int width, bool dotted, std::string_view role) {
    for (int k = 0; k < count; ++k) {
      const int bottom = top + OnOffTrack - 6;
      Track([&](int s) { return bottom - (on(s, k) ? OnOffTrack - 12 : 0); }, change, Magenta,
            width, dotted, role);
      Name(top, OnOffTrack, names[static_cast<std::size_t>(k)], Black);
      top += OnOffTrack;
      Separator(top);
    }
  }

  void Name(int trackTop, int trackHeight, const std::string& name, Rgb colour) {
    canvas_.Text(4, trackTop + (trackHeight - DiagramTextHeight) / 2, name, colour);
  }

  void Separator(int y) {
    const Pixel line[] = {{0, y}, {v_.width - 1, y}};
    canvas_.Polyline(line, LightGrey, 1, false, "grid");
  }

  DiagramCanvas& canvas_;
  const DiagramView& v_;
  int first_ = 0;
  int last_ = -1;
};

}  // namespace

int DiagramHeight(const StepRecord& r) {
  return Margin + r.Cylinders() * CylinderTrack + r.Valves() * ValveTrack +
         (r.Buttons() + r.Switches() + r.Memories()) * OnOffTrack +
         r.Sequencers() * SequencerTrack + AxisHeight;
}

int DiagramWidth(const StepRecord& r, int stepWidth) {
  return DiagramLabelWidth + 2 * Margin + std::max(0, r.Steps() - 1) * stepWidth;
}

int FittingStepWidth(const StepRecord& r, int width) {
  const int plot = width - DiagramLabelWidth - 2 * Margin;
  const int fit = plot / std::max(1, r.Steps() - 1);
  return std::clamp(fit, DiagramMinStepWidth, DiagramMaxStepWidth);
}

DiagramView WholeDiagram(const StepRecord& r) {
  DiagramView v;
  v.stepWidth = FittingStepWidth(r, 1200);
  v.width = DiagramWidth(r, v.stepWidth);
  v.height = DiagramHeight(r);
  return v;
}

void DrawDiagram(DiagramCanvas& canvas, const StepRecord& r, const DiagramLabels& labels,
                 const DiagramView& v) {
  if (r.Steps() == 0) return;
  Painter p(canvas, r, v);
  const int plotBottom = DiagramHeight(r) - AxisHeight - v.top;

  // Light vertical lines at the numbered steps, under everything.
  const int every = NumberEvery(v.stepWidth);
  for (int s = (p.first_ + every - 1) / every * every; s <= p.last_; s += every) {
    const Pixel line[] = {{p.X(s), Margin - v.top}, {p.X(s), plotBottom}};
    canvas.Polyline(line, LightGrey, 1, true, "grid");
  }

  // The current step, under the tracks.
  const int now = r.Steps() - 1;
  if (now >= p.first_ && now <= p.last_) {
    const Pixel line[] = {{p.X(now), Margin - v.top}, {p.X(now), plotBottom + 12}};
    canvas.Polyline(line, Blue, 1, false, "current");
  }

  int top = Margin - v.top;
  for (int k = 0; k < r.Cylinders(); ++k) {
    const int bottom = top + CylinderTrack - 8;  // rod in
    // Rod in and rod out, faint, for reading the stroke against.
    for (int y : {bottom, bottom - CylinderRise}) {
      const Pixel line[] = {{p.X(p.first_), y}, {p.X(p.last_), y}};
      canvas.Polyline(line, LightGrey, 1, false, "grid");
    }
    p.Track(
        [&](int s) { return bottom - (r.CylinderPosition(s, k) - RodInPosition) * PistonStepRise; },
        Change::Stroke, Red, 2, false, "stroke");
    p.Name(top, CylinderTrack, labels.cylinders[static_cast<std::size_t>(k)], Black);
    top += CylinderTrack;
    p.Separator(top);
  }
  for (int k = 0; k < r.Valves(); ++k) {
    const int positions = ValveTop(r, k);
    const int bottom = top + ValveTrack - 7;
    const int rise = (ValveTrack - 14) / std::max(1, positions - 1);
    p.Track(
        [&](int s) {
          return bottom - (std::clamp(r.ValvePosition(s, k), 1, positions) - 1) * rise;
        },
        Change::AtStart, Red, 1, false, "valve");
    p.Name(top, ValveTrack, labels.valves[static_cast<std::size_t>(k)], Black);
    top += ValveTrack;
    p.Separator(top);
  }
  p.OnOffTracks(
      top, r.Buttons(), [&](int s, int k) { return r.ButtonPressed(s, k); }, labels.buttons,
      Change::AtStart, 2, false, "button");
  p.OnOffTracks(
      top, r.Switches(), [&](int s, int k) { return r.SwitchTouched(s, k); }, labels.switches,
      Change::AtEnd, 1, true, "switch");
  // Memories three pixels wide: a bitmap draws a wide line without dots, so
  // the width alone sets them apart from the buttons.
  p.OnOffTracks(
      top, r.Memories(), [&](int s, int k) { return r.MemorySet(s, k); }, labels.memories,
      Change::AtStart, 3, false, "memory");
  for (int k = 0; k < r.Sequencers(); ++k) {
    const int steps = SequencerTop(r, k);
    const int bottom = top + SequencerTrack - 6;
    const int rise = (SequencerTrack - 6 - DiagramTextHeight - 4) / std::max(1, steps);
    p.Track([&](int s) { return bottom - r.SequencerStep(s, k) * rise; }, Change::AtStart, Magenta,
            2, false, "sequencer");
    // The step number where the sequencer goes to that step, when there is
    // room; of two changes on one line (step 0 as run mode starts, then step
    // 1 at once) the later is written.
    std::vector<std::pair<int, int>> numbers;  // x, step
    int previous = -1;
    for (int s = p.first_; s <= p.last_; ++s) {
      const int step = r.SequencerStep(s, k);
      const int x = p.StartX(s);
      if (step != previous) {
        if (!numbers.empty() && numbers.back().first == x)
          numbers.back().second = step;
        else if (numbers.empty() || x >= numbers.back().first + 12)
          numbers.emplace_back(x, step);
      }
      previous = step;
    }
    for (const auto& [x, step] : numbers)
      canvas.Text(x + 2, top + 1, std::to_string(step), Magenta);
    p.Name(top, SequencerTrack, labels.sequencers[static_cast<std::size_t>(k)], Black);
    top += SequencerTrack;
    p.Separator(top);
  }

  // The axis: a mark where each click happened, on the line the step after
  // it starts from (a click before the first step shown is left of the
  // plot), then the step numbers.
  for (int s = p.first_; s <= std::min(p.last_ + 1, r.Steps() - 1); ++s) {
    if (r.Operated(s).empty() || (s == p.first_ && s > 0)) continue;
    const int x = p.StartX(s);
    const Pixel mark[] = {{x, top + 2}, {x - 4, top + 10}, {x + 4, top + 10}};
    canvas.FilledPolygon(mark, Black);
  }
  for (int s = (p.first_ + every - 1) / every * every; s <= p.last_; s += every)
    canvas.Text(p.X(s) - 3, top + 13, std::to_string(s), Black);
  canvas.Text(4, top + 13, "Pas", Black);
}

std::string DiagramSvgBytes(const StepRecord& r, const DiagramLabels& labels) {
  const DiagramView view = WholeDiagram(r);
  SvgCanvas canvas(view.width, view.height);
  DrawDiagram(canvas, r, labels, view);
  return canvas.Bytes();
}

}  // namespace vorn
