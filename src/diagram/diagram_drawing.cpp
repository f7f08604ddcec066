#include "diagram/diagram_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/cylinder_geometry.h"
#include "render/draw_state.h"
#include "render/primitives.h"

namespace vorn {

namespace {

constexpr int Margin = DiagramTopMargin;  // above the first track and right of the last step
constexpr int CylinderTrack = 64;         // rod in to rod out: 7 steps of the piston
constexpr int PistonStepRise = 7;         // pixels per step of the piston
constexpr int CylinderRise = (RodOutPosition - RodInPosition) * PistonStepRise;
constexpr int ValveTrack = 34;
constexpr int OnOffTrack = 26;      // a button, a limit switch or a memory
constexpr int SequencerTrack = 48;  // the step numbers over the step line
constexpr int CountTrack = 40;      // a timer or a counter: its counts over its output
constexpr int GrafcetTrack = 34;    // the active steps' numbers over a tick at each change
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

// The spacing of the numbered steps: at least `spacing` pixels apart.
int NumberEvery(int stepWidth, int spacing) {
  for (int every : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000})
    if (every * stepWidth >= spacing) return every;
  return 10000;
}

// How a track goes from one step to the next: straight (a stroke, which moves
// over the whole step), or held, changing where the step begins (what the
// clicks and the propagation switch) or where it ends (the limit switches,
// sensed as the next cycle begins).
enum class Change { Stroke, AtStart, AtEnd };

// Draws the diagram part by part, in the order of the calls: the tracks top
// down, each group moving the top of the next track below its own.
class Painter {
 public:
  Painter(DiagramCanvas& canvas, const StepRecord& r, const DiagramLabels& labels,
          const DiagramView& v)
      : canvas_(canvas), r_(r), labels_(labels), v_(v), top_(Margin - v.top) {
    const int plot = std::max(0, v.width - DiagramLabelWidth - Margin);
    first_ = std::clamp(v.firstStep, 0, std::max(0, r.Steps() - 1));
    last_ = std::min(r.Steps() - 1, first_ + plot / std::max(1, v.stepWidth) + 1);
  }

  // Light vertical lines at the numbered steps and the line of the current
  // step, under the tracks.
  void GridAndCurrentLine() {
    const int plotBottom = DiagramHeight(r_) - AxisHeight - v_.top;
    for (int s = FirstNumbered(); s <= last_; s += NumberedEvery()) {
      const Pixel line[] = {{X(s), Margin - v_.top}, {X(s), plotBottom}};
      canvas_.Polyline(line, LightGrey, 1, true, "grid");
    }
    const int now = r_.Steps() - 1;
    if (now >= first_ && now <= last_) {
      const Pixel line[] = {{X(now), Margin - v_.top}, {X(now), plotBottom + 12}};
      canvas_.Polyline(line, Blue, 1, false, "current");
    }
  }

  void CylinderTracks() {
    for (int k = 0; k < r_.Cylinders(); ++k) {
      const int bottom = top_ + CylinderTrack - 8;  // rod in
      // Rod in and rod out, faint, for reading the stroke against.
      for (int y : {bottom, bottom - CylinderRise}) {
        const Pixel line[] = {{X(first_), y}, {X(last_), y}};
        canvas_.Polyline(line, LightGrey, 1, false, "grid");
      }
      // A stroke slowed by a flow control rises by the part of a position
      // each step waited for, at its own slope.
      Track(
          [&](int s) {
            const double rise = (r_.CylinderStroke(s, k) - RodInPosition) * PistonStepRise;
            return bottom - static_cast<int>(std::lround(rise));
          },
          Change::Stroke, Red, 2, false, "stroke");
      EndTrack(CylinderTrack, labels_.cylinders, k);
    }
  }

  void ValveTracks() {
    for (int k = 0; k < r_.Valves(); ++k) {
      const int positions = ValveTop(r_, k);
      const int bottom = top_ + ValveTrack - 7;
      const int rise = (ValveTrack - 14) / std::max(1, positions - 1);
      Track(
          [&](int s) {
            return bottom - (std::clamp(r_.ValvePosition(s, k), 1, positions) - 1) * rise;
          },
          Change::AtStart, Red, 1, false, "valve");
      EndTrack(ValveTrack, labels_.valves, k);
    }
  }

  // The buttons, the limit switches and the memories.
  void OnOffTracks() {
    OnOffTracks(
        r_.Buttons(), [&](int s, int k) { return r_.ButtonPressed(s, k); }, labels_.buttons,
        Change::AtStart, 2, false, "button");
    OnOffTracks(
        r_.Switches(), [&](int s, int k) { return r_.SwitchTouched(s, k); }, labels_.switches,
        Change::AtEnd, 1, true, "switch");
    // Memories three pixels wide: a bitmap draws a wide line without dots, so
    // the width alone sets them apart from the buttons.
    OnOffTracks(
        r_.Memories(), [&](int s, int k) { return r_.MemorySet(s, k); }, labels_.memories,
        Change::AtStart, 3, false, "memory");
  }

  void SequencerTracks() {
    for (int k = 0; k < r_.Sequencers(); ++k) {
      const int steps = SequencerTop(r_, k);
      const int bottom = top_ + SequencerTrack - 6;
      const int rise = (SequencerTrack - 6 - DiagramTextHeight - 4) / std::max(1, steps);
      Track([&](int s) { return bottom - r_.SequencerStep(s, k) * rise; }, Change::AtStart, Magenta,
            2, false, "sequencer");
      for (const auto& [x, step] : Numbers([&](int s) { return r_.SequencerStep(s, k); }))
        canvas_.Text(x + 2, top_ + 1, std::to_string(step), Magenta);
      EndTrack(SequencerTrack, labels_.sequencers, k);
    }
  }

  // The timers, then the counters: the output on or off, and over it the
  // steps counted, or the count, written where they change.
  void CountTracks() {
    CountTracks(
        r_.Timers(), [&](int s, int k) { return r_.TimerOn(s, k); },
        [&](int s, int k) { return r_.TimerCount(s, k); }, labels_.timers, 1, "timer");
    CountTracks(
        r_.Counters(), [&](int s, int k) { return r_.CounterOn(s, k); },
        [&](int s, int k) { return r_.CounterCount(s, k); }, labels_.counters, 3, "counter");
  }

  // The GRAFCET's active steps: a tick where they change, their numbers
  // written beside it ("2+5"), over a base line.
  void GrafcetTrack() {
    if (!r_.HasGrafcet()) return;
    const int bottom = top_ + ::vorn::GrafcetTrack - 6;
    const Pixel base[] = {{X(first_), bottom}, {X(last_), bottom}};
    canvas_.Polyline(base, Magenta, 1, false, "grafcet");
    std::string previous;
    for (int s = first_; s <= last_; ++s) {
      std::string now = r_.ActiveStepsText(s);
      if (s == first_ || now != previous) {
        const Pixel tick[] = {{StartX(s), bottom}, {StartX(s), top_ + DiagramTextHeight + 3}};
        canvas_.Polyline(tick, Magenta, 2, false, "grafcet");
      }
      previous = std::move(now);
    }
    for (const auto& [x, text] : Texts([&](int s) { return r_.ActiveStepsText(s); }))
      if (!text.empty()) canvas_.Text(x + 2, top_ + 1, text, Magenta);
    EndTrack(::vorn::GrafcetTrack, labels_.grafcet);
  }

  // A mark where each click happened, on the line the step after it starts
  // from (a click before the first step shown is left of the plot), then the
  // step numbers.
  void Axis() {
    for (int s = first_; s <= std::min(last_ + 1, r_.Steps() - 1); ++s) {
      if (r_.Operated(s).empty() || (s == first_ && s > 0)) continue;
      const int x = StartX(s);
      const Pixel mark[] = {{x, top_ + 2}, {x - 4, top_ + 10}, {x + 4, top_ + 10}};
      canvas_.FilledPolygon(mark, Black);
    }
    for (int s = FirstNumbered(); s <= last_; s += NumberedEvery())
      canvas_.Text(X(s) - 3, top_ + 13, std::to_string(s), Black);
    canvas_.Text(4, top_ + 13, "Pas", Black);
  }

 private:
  int X(int step) const { return DiagramLabelWidth + Margin + (step - first_) * v_.stepWidth; }
  // Where the change a step made begins: the line the step starts from. The
  // clicks before the step, and the valves, memories and sequencers its
  // propagation switches, act from there, together with the strokes they start.
  int StartX(int step) const { return X(std::max(step - 1, first_)); }

  int NumberedEvery() const { return NumberEvery(v_.stepWidth, v_.numberSpacing); }
  int FirstNumbered() const {
    const int every = NumberedEvery();
    return (first_ + every - 1) / every * every;
  }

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
  // from `names`.
  template <class On>
  void OnOffTracks(int count, On on, const std::vector<std::string>& names, Change change,
                   int width, bool dotted, std::string_view role) {
    for (int k = 0; k < count; ++k) {
      const int bottom = top_ + OnOffTrack - 6;
      Track([&](int s) { return bottom - (on(s, k) ? OnOffTrack - 12 : 0); }, change, Magenta,
            width, dotted, role);
      EndTrack(OnOffTrack, names, k);
    }
  }

  template <class On, class Count>
  void CountTracks(int count, On on, Count value, const std::vector<std::string>& names, int width,
                   std::string_view role) {
    for (int k = 0; k < count; ++k) {
      const int bottom = top_ + CountTrack - 6;
      Track([&](int s) { return bottom - (on(s, k) ? OnOffTrack - 12 : 0); }, Change::AtStart,
            Magenta, width, false, role);
      for (const auto& [x, n] : Numbers([&](int s) { return value(s, k); }))
        canvas_.Text(x + 2, top_ + 1, std::to_string(n), Magenta);
      EndTrack(CountTrack, names, k);
    }
  }

  // The number `value` gives a step where it changes, at the line the step
  // starts from, when there is room after the number before; of two changes
  // on one line (step 0 as run mode starts, then step 1 at once) the later is
  // written. Each is an x and a number.
  template <class Value>
  std::vector<std::pair<int, int>> Numbers(Value value) const {
    return Changes<int>(value, -1, [](int n) { return std::to_string(n); });
  }
  // The same for texts, each first written at the first step shown.
  template <class Value>
  std::vector<std::pair<int, std::string>> Texts(Value value) const {
    return Changes<std::string>(value, std::nullopt, [](const std::string& t) { return t; });
  }

  // `before` the value taken as the one before the first step shown, none
  // for a first step that always counts as a change.
  template <class T, class Value, class Written>
  std::vector<std::pair<int, T>> Changes(Value value, std::optional<T> before,
                                         Written written) const {
    std::vector<std::pair<int, T>> changes;
    std::optional<T> previous = std::move(before);
    for (int s = first_; s <= last_; ++s) {
      T n = value(s);
      const int x = StartX(s);
      if (!previous || n != *previous) {
        if (!changes.empty() && changes.back().first == x)
          changes.back().second = n;
        else if (changes.empty() ||
                 x >= changes.back().first + TextRoom(written(changes.back().second)))
          changes.emplace_back(x, n);
      }
      previous = std::move(n);
    }
    return changes;
  }

  // The pixels a number or a text written takes, with a gap after it.
  static int TextRoom(const std::string& text) { return 4 + 8 * static_cast<int>(text.size()); }

  // Names the track just drawn, `height` pixels high, from names[k], and
  // moves below it.
  void EndTrack(int height, const std::vector<std::string>& names, int k) {
    EndTrack(height, names[static_cast<std::size_t>(k)]);
  }
  void EndTrack(int height, const std::string& name) {
    canvas_.Text(4, top_ + (height - DiagramTextHeight) / 2, name, Black);
    top_ += height;
    const Pixel line[] = {{0, top_}, {v_.width - 1, top_}};
    canvas_.Polyline(line, LightGrey, 1, false, "grid");
  }

  DiagramCanvas& canvas_;
  const StepRecord& r_;
  const DiagramLabels& labels_;
  const DiagramView& v_;
  int first_ = 0;
  int last_ = -1;
  int top_;  // of the next track
};

}  // namespace

int DiagramHeight(const StepRecord& r) {
  return Margin + r.Cylinders() * CylinderTrack + r.Valves() * ValveTrack +
         (r.Buttons() + r.Switches() + r.Memories()) * OnOffTrack +
         r.Sequencers() * SequencerTrack + (r.Timers() + r.Counters()) * CountTrack +
         (r.HasGrafcet() ? GrafcetTrack : 0) + AxisHeight;
}

int DiagramWidth(const StepRecord& r, int stepWidth) {
  return DiagramWidth(r.Steps(), stepWidth);
}

int DiagramWidth(int steps, int stepWidth) {
  return DiagramLabelWidth + 2 * Margin + std::max(0, steps - 1) * stepWidth;
}

int FittingStepWidth(const StepRecord& r, int width) {
  return FittingStepWidth(r.Steps(), width);
}

int FittingStepWidth(int steps, int width) {
  const int plot = width - DiagramLabelWidth - 2 * Margin;
  const int fit = plot / std::max(1, steps - 1);
  return std::clamp(fit, DiagramMinStepWidth, DiagramMaxStepWidth);
}

DiagramTrackRows TrackRowsOf(const StepRecord& r) {
  DiagramTrackRows rows;
  int top = Margin;
  const auto add = [&](int count, int height) {
    for (int k = 0; k < count; ++k, top += height) rows.trackTops.push_back(top);
  };
  // The order of DrawDiagram's calls.
  add(r.Cylinders(), CylinderTrack);
  add(r.Valves(), ValveTrack);
  add(r.Buttons() + r.Switches() + r.Memories(), OnOffTrack);
  add(r.Sequencers(), SequencerTrack);
  add(r.Timers() + r.Counters(), CountTrack);
  add(r.HasGrafcet() ? 1 : 0, GrafcetTrack);
  rows.axisTop = top;
  rows.height = top + AxisHeight;
  return rows;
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
  Painter p(canvas, r, labels, v);
  p.GridAndCurrentLine();
  p.CylinderTracks();
  p.ValveTracks();
  p.OnOffTracks();
  p.SequencerTracks();
  p.CountTracks();
  p.GrafcetTrack();
  p.Axis();
}

std::string DiagramSvgBytes(const StepRecord& r, const DiagramLabels& labels) {
  const DiagramView view = WholeDiagram(r);
  SvgCanvas canvas(view.width, view.height);
  DrawDiagram(canvas, r, labels, view);
  return canvas.Bytes();
}

}  // namespace vorn
