#include "edit/pick.h"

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

// Valves and control elements a user can operate by hand are the only ones
// marked in run mode.
bool MarkedInRun(const Valve& v) {
  return v.leftActuatorKind == actuatorkind::PushButton;
}
bool MarkedInRun(const ControlElement& e) {
  return ElementKindOf(e.kind).handOperated;
}

class Picker {
 public:
  Picker(Workspace& ws, std::uint8_t mode, Rgb markerColour)
      : ws_(ws),
        mode_(mode),
        colour_(markerColour),
        everyComponent_(mode == pickmode::Erase || mode == pickmode::Move),
        lines_(mode == pickmode::Erase),
        radius_(mode == pickmode::Run ? 13.0 : 10.0) {}

  PickResult Run();

 private:
  void AddMarker(Point p);
  template <class Table>
  void MarkTable(const Table& t);
  template <class Table>
  void MarkRunTable(const Table& t);
  void MarkCandidates();
  bool SnapToMarker();
  bool Near(Point p) const;
  template <class Table>
  int Floor(const Table& t) const;
  template <class Table>
  std::optional<PickResult> FirstHit(const Table& t) const;
  std::optional<PickResult> HitTest() const;

  Workspace& ws_;
  const std::uint8_t mode_;
  const Rgb colour_;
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

// Only the records above the floor of their table are candidates; the text
// table's floor is always 0.
template <class Table>
int Picker::Floor(const Table&) const {
  return ws_.circuit.pickFloor[TableId<Table>];
}

template <class Table>
void Picker::MarkTable(const Table& t) {
  for (int i = Floor(t) + 1; i <= t.count; ++i) AddMarker(Reference(t[i]));
}

template <class Table>
void Picker::MarkRunTable(const Table& t) {
  for (int i = Floor(t) + 1; i <= t.count; ++i)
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

// The radius is in pixels, whatever the zoom.
bool Picker::Near(Point p) const {
  const double zoom = ws_.draw.ZoomFactor;
  const double dx = p.x * zoom - ws_.input.MouseX;
  const double dy = p.y * zoom - ws_.input.MouseY;
  return std::sqrt(dx * dx + dy * dy) < radius_;
}

template <class Table>
std::optional<PickResult> Picker::FirstHit(const Table& t) const {
  for (int i = Floor(t) + 1; i <= t.count; ++i)
    if (Near(Reference(t[i]))) return PickResult{KindOf<Table>, static_cast<std::int16_t>(i)};
  return std::nullopt;
}

// The order decides between overlapping candidates.
std::optional<PickResult> Picker::HitTest() const {
  const Circuit& c = ws_.circuit;
  if (ws_.input.RunPickActive && Near({ClockX, ClockY})) return ClockPick;
  std::optional<PickResult> hit;
  auto tryTable = [&](bool tested, const auto& table) {
    if (!hit && tested) hit = FirstHit(table);
  };
  tryTable(everyComponent_, c.powerSource);
  tryTable(everyComponent_, c.powerJunction);
  tryTable(everyComponent_, c.controlJunction);
  tryTable(everyComponent_, c.controlSource);
  tryTable(true, c.valve);
  tryTable(everyComponent_, c.cylinder);
  tryTable(true, c.controlElement);
  tryTable(everyComponent_, c.memory);
  tryTable(everyComponent_, c.sequencer);
  tryTable(everyComponent_, c.textLabel);
  tryTable(lines_, c.powerLine);
  tryTable(lines_, c.controlLine);
  return hit;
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
    WaitForInput(ws_);
    hover = SnapToMarker();
    if (in.RightButton) {
      host.SetCursor(CursorShape::Arrow);
      return {pick::None, 0};
    }
    if (!in.LeftButton) continue;
    // A click within 5 pixels of a marker has just been moved onto it, so
    // the hit is measured from that marker.
    if (std::optional<PickResult> hit = HitTest()) return *hit;
  }
}

}  // namespace

PickResult PickComponent(Workspace& ws, std::uint8_t mode, Rgb markerColour) {
  return Picker(ws, mode, markerColour).Run();
}

}  // namespace vorn
