#include "edit/pick.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "clock/clock.h"
#include "model/rounding.h"
#include "model/table_info.h"
#include "render/primitives.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

struct Point {
  float x;
  float y;
};

// The reference point of a record is its origin; a line is picked by the
// midpoint of its first segment.
template <class Record>
Point Reference(const Record& r) {
  return {r.x, r.y};
}
Point Reference(const CircuitLine& l) {
  return {static_cast<float>((static_cast<double>(l.vertexX[1]) + l.vertexX[2]) / 2),
          static_cast<float>((static_cast<double>(l.vertexY[1]) + l.vertexY[2]) / 2)};
}

// The keyboard's frame: its half side in pixels beyond the target, and the
// gap between its two squares.
constexpr double FramePixels = 14;
constexpr double FrameGapPixels = 3;

// Valves and control elements a user can operate by hand are the only ones
// marked in run mode.
bool MarkedInRun(const Valve& v) {
  return v.leftActuatorKind == actuatorkind::PushButton;
}
bool MarkedInRun(const ControlElement& e) {
  return ElementKindOf(e.kind).handOperated;
}

// Only the records above the floor of their table are candidates; the text
// table's floor is always 0.
template <class Table>
int Floor(const Circuit& c, const Table&) {
  return c.pickFloor[TableId<Table>];
}

// Where a click is and how far from a record's reference point it still
// hits it, in pixels whatever the zoom.
struct Click {
  double zoom;
  double radius;
  double x;
  double y;
};

bool Near(Point p, double zoom, double radius, double x, double y) {
  const double dx = p.x * zoom - x;
  const double dy = p.y * zoom - y;
  return std::sqrt(dx * dx + dy * dy) < radius;
}

template <class Table>
std::optional<PickResult> FirstHit(const Circuit& c, const Table& t, const Click& at) {
  for (int i = Floor(c, t) + 1; i <= t.count; ++i)
    if (Near(Reference(t[i]), at.zoom, at.radius, at.x, at.y))
      return PickResult{KindOf<Table>, static_cast<std::int16_t>(i)};
  return std::nullopt;
}

// Which tables a click is tried on besides the valves and control elements,
// which every pick tries.
struct HitTables {
  bool components;  // the other components
  bool texts;
  bool lines;
};

// The record a click hits; the order decides between overlapping candidates.
std::optional<PickResult> HitAt(const Circuit& c, const Click& at, HitTables tried) {
  std::optional<PickResult> hit;
  auto tryTable = [&](bool tested, const auto& table) {
    if (!hit && tested) hit = FirstHit(c, table, at);
  };
  tryTable(tried.components, c.powerSource);
  tryTable(tried.components, c.powerJunction);
  tryTable(tried.components, c.controlJunction);
  tryTable(tried.components, c.controlSource);
  tryTable(true, c.valve);
  tryTable(tried.components, c.cylinder);
  tryTable(true, c.controlElement);
  tryTable(tried.components, c.memory);
  tryTable(tried.components, c.sequencer);
  tryTable(tried.texts, c.textLabel);
  tryTable(tried.lines, c.powerLine);
  tryTable(tried.lines, c.controlLine);
  return hit;
}

// The pick's hit radius outside run mode.
constexpr double PickRadius = 10.0;

class Picker {
 public:
  Picker(Workspace& ws, std::uint8_t mode, Rgb markerColour, std::span<const PickResult> targets)
      : ws_(ws),
        mode_(mode),
        colour_(markerColour),
        targets_(targets),
        everyComponent_(mode == pickmode::Erase || mode == pickmode::Move),
        lines_(mode == pickmode::Erase),
        radius_(mode == pickmode::Run ? 13.0 : PickRadius) {}

  PickResult Run();

 private:
  void AddMarker(Point p);
  template <class Table>
  void MarkTable(const Table& t);
  template <class Table>
  void MarkRunTable(const Table& t);
  void MarkCandidates();
  bool SnapToMarker();
  std::optional<PickResult> HitTest() const;
  // The target the keyboard's marker is on, if any.
  std::optional<PickResult> Marked() const;
  void ToggleFrame();
  // What a run key typed during the wait does: the marker moves, or the
  // target it is on is returned.
  std::optional<PickResult> TakeKey();

  Workspace& ws_;
  const std::uint8_t mode_;
  const Rgb colour_;
  const std::span<const PickResult> targets_;
  const bool everyComponent_;  // the erase and move picks
  const bool lines_;           // the erase pick
  const double radius_;
};

void Picker::AddMarker(Point p) {
  FillMarker(ws_.draw, colour_, p.x, p.y);
  // The list keeps pixel positions, unrounded; a full list keeps overwriting
  // its last entry.
  PickMarkers& m = ws_.app.Markers;
  if (m.count < PickMarkers::capacity) ++m.count;
  const double zoom = ws_.draw.ZoomFactor;
  m.x[m.count] = static_cast<float>(p.x * zoom);
  m.y[m.count] = static_cast<float>(p.y * zoom);
}

template <class Table>
void Picker::MarkTable(const Table& t) {
  for (int i = Floor(ws_.circuit, t) + 1; i <= t.count; ++i) AddMarker(Reference(t[i]));
}

template <class Table>
void Picker::MarkRunTable(const Table& t) {
  for (int i = Floor(ws_.circuit, t) + 1; i <= t.count; ++i)
    if (mode_ != pickmode::Run || MarkedInRun(t[i])) AddMarker(Reference(t[i]));
}

void Picker::MarkCandidates() {
  const Circuit& c = ws_.circuit;
  if (everyComponent_) {
    MarkTable(c.powerSource);
    MarkTable(c.controlSource);
    MarkTable(c.cylinder);
    MarkTable(c.memory);
    MarkTable(c.sequencer);
    MarkTable(c.powerJunction);
    MarkTable(c.controlJunction);
    MarkTable(c.textLabel);
  }
  if (lines_) {
    MarkTable(c.powerLine);
    MarkTable(c.controlLine);
  }
  MarkRunTable(c.valve);
  MarkRunTable(c.controlElement);
}

// Moves the pointer onto the first marker closer than 5 pixels, in the order
// the markers were collected; true when it did.
bool Picker::SnapToMarker() {
  InputState& in = ws_.input;
  const PickMarkers& m = ws_.app.Markers;
  for (int i = 1; i <= m.count; ++i) {
    const double dx = static_cast<double>(m.x[i]) - in.MouseX;
    const double dy = static_cast<double>(m.y[i]) - in.MouseY;
    if (std::sqrt(dx * dx + dy * dy) < 5.0) {
      in.MouseX = RoundToInt16(m.x[i]);
      in.MouseY = RoundToInt16(m.y[i]);
      return true;
    }
  }
  return false;
}

std::optional<PickResult> Picker::HitTest() const {
  const double zoom = ws_.draw.ZoomFactor;
  const double x = ws_.input.MouseX;
  const double y = ws_.input.MouseY;
  if (ws_.input.RunPickActive && Near({ClockX, ClockY}, zoom, radius_, x, y)) return ClockPick;
  return HitAt(ws_.circuit, {zoom, radius_, x, y}, {everyComponent_, everyComponent_, lines_});
}

std::optional<PickResult> Picker::Marked() const {
  const int marked = ws_.input.RunMarked;
  if (marked < 1 || marked > static_cast<int>(targets_.size())) return std::nullopt;
  return targets_[static_cast<std::size_t>(marked - 1)];
}

void Picker::ToggleFrame() {
  if (const std::optional<PickResult> target = Marked()) DrawKeyboardFrame(ws_, *target);
}

std::optional<PickResult> Picker::TakeKey() {
  InputState& in = ws_.input;
  const RunKey key = in.PendingRunKey;
  in.PendingRunKey = RunKey::None;
  const int count = static_cast<int>(targets_.size());
  if (key == RunKey::None || count == 0) return std::nullopt;
  if (key == RunKey::Click) return Marked();
  // Round the list both ways; the first step from no marker goes to either end.
  int marked = Marked() ? in.RunMarked : (key == RunKey::Next ? 0 : count + 1);
  marked += key == RunKey::Next ? 1 : -1;
  if (marked > count) marked = 1;
  if (marked < 1) marked = count;
  in.RunMarked = static_cast<std::int16_t>(marked);
  return std::nullopt;
}

PickResult Picker::Run() {
  Host& host = *ws_.host;
  InputState& in = ws_.input;
  host.SetCursor(CursorShape::Hand);
  bool hover = false;
  ws_.app.Markers.count = 0;
  MarkCandidates();
  if (mode_ == pickmode::Run) AddMarker({ClockX, ClockY});

  for (;;) {
    if (mode_ == pickmode::Run) DrawClock(ws_, false, ClockX, ClockY);
    host.SetCursor(hover ? CursorShape::Hand : CursorShape::Crosshair);
    // Shown only while the pick waits: whatever the click then draws, and
    // the clock's hands, are drawn without it.
    ToggleFrame();
    WaitForInput(ws_);
    ToggleFrame();
    hover = SnapToMarker();
    if (in.RightButton) {
      host.SetCursor(CursorShape::Arrow);
      return {pick::None, 0};
    }
    if (const std::optional<PickResult> keyed = TakeKey()) return *keyed;
    if (!in.LeftButton) continue;
    // A click within 5 pixels of a marker has just been moved onto it, so
    // the hit is measured from that marker.
    if (std::optional<PickResult> hit = HitTest()) return *hit;
  }
}

}  // namespace

std::optional<PickResult> PartAt(const Workspace& ws, int x, int y) {
  return HitAt(ws.circuit,
               {ws.draw.ZoomFactor, PickRadius, static_cast<double>(x), static_cast<double>(y)},
               {.components = true, .texts = false, .lines = false});
}

PickResult PickComponent(Workspace& ws, std::uint8_t mode, Rgb markerColour) {
  return Picker(ws, mode, markerColour, {}).Run();
}

PickResult PickComponent(Workspace& ws, std::uint8_t mode, Rgb markerColour,
                         std::span<const PickResult> targets) {
  return Picker(ws, mode, markerColour, targets).Run();
}

void DrawKeyboardFrame(Workspace& ws, PickResult target) {
  DrawState& d = ws.draw;
  const Circuit& c = ws.circuit;
  Point at{ClockX, ClockY};
  // Around the clock's circle, or around the spot a click on the device hits.
  double half = target.kind == pick::Clock ? ClockRadius : 0;
  if (target.kind == pick::Valve && target.index >= 1 && target.index <= c.valve.count)
    at = Reference(c.valve[target.index]);
  else if (target.kind == pick::ControlElement && target.index >= 1 &&
           target.index <= c.controlElement.count)
    at = Reference(c.controlElement[target.index]);
  else if (target.kind != pick::Clock)
    return;
  const double zoom = d.ZoomFactor > 0 ? d.ZoomFactor : 1.0;
  // A side beyond the bitmap (the clock touches its left edge) is drawn
  // along the edge instead, the outer frame on it, the inner one inside.
  const double width = d.DrawSurface ? d.DrawSurface->Width() : DrawingWidth;
  const double height = d.DrawSurface ? d.DrawSurface->Height() : DrawingHeight;
  SetPenMode(d, PenMode::Invert);
  // Two frames, a few pixels apart, whatever the zoom.
  for (const double pixels : {FramePixels, FramePixels + FrameGapPixels}) {
    const double inside = (FramePixels + FrameGapPixels - pixels) / zoom;
    const double h = half + pixels / zoom;
    const auto left = static_cast<float>(std::max(at.x - h, inside));
    const auto top = static_cast<float>(std::max(at.y - h, inside));
    const auto right = static_cast<float>(std::min(at.x + h, (width - 1) / zoom - inside));
    const auto bottom = static_cast<float>(std::min(at.y + h, (height - 1) / zoom - inside));
    DrawRect(d, left, top, right, bottom);
  }
  SetPenMode(d, PenMode::Copy);
}

}  // namespace vorn
