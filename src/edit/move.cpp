#include "edit/move.h"

#include <cmath>
#include <type_traits>

#include "edit/outline_drag.h"
#include "edit/pick.h"
#include "model/table_info.h"
#include "render/primitives.h"
#include "render/redraw.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

constexpr Rgb MoveStatusColour = LightBlue;
constexpr Rgb MoveMarkerColour = Blue;
constexpr const char* ChoosePrompt = "<Déplacer>  Choix du composant ?";
constexpr const char* PlacePrompt = "<Déplacer>  Pointer la nouvelle position ?";

struct Shift {
  float dx;
  float dy;
};

// Vertices count as aligned when their coordinates round to the same integer.
bool Same(float a, float b) {
  return std::nearbyint(a) == std::nearbyint(b);
}

// Components with attachment points land exactly on the new position.
template <class Record>
Shift ShiftTo(const Record& r, float x, float y) {
  return {x - r.x, y - r.y};
}

// Supplies, junctions and texts move by whole units, so a fractional part of
// their origin survives the move.
template <class Record>
Shift WholeShiftTo(const Record& r, float x, float y) {
  return {static_cast<float>(std::nearbyint(static_cast<double>(x) - r.x)),
          static_cast<float>(std::nearbyint(static_cast<double>(y) - r.y))};
}

template <class Record>
void Displace(Record& r, Shift s) {
  r.x += s.dx;
  r.y += s.dy;
}

template <class Record>
void DisplaceWithPoints(Record& r, Shift s) {
  Displace(r, s);
  for (int i = decltype(r.pointX)::first; i <= decltype(r.pointX)::last; ++i) {
    r.pointX[i] += s.dx;
    r.pointY[i] += s.dy;
  }
}

template <class Table>
Shift MoveWithPoints(Table& t, std::int16_t index, float x, float y) {
  auto& r = t[index];
  const Shift s = ShiftTo(r, x, y);
  DisplaceWithPoints(r, s);
  return s;
}

template <class Table>
Shift MoveWhole(Table& t, std::int16_t index, float x, float y) {
  auto& r = t[index];
  const Shift s = WholeShiftTo(r, x, y);
  Displace(r, s);
  return s;
}

void MoveActuator(Circuit& c, std::int16_t index, Shift s) {
  if (index >= 1 && index <= c.valveActuator.count) Displace(c.valveActuator[index], s);
}

// Puts the picked record at (x, y) and returns the displacement it made.
// Lines are never moved as a whole: only their ends follow a component.
Shift MoveRecord(Circuit& c, std::uint8_t kind, std::int16_t index, float x, float y) {
  Shift s{0, 0};
  VisitTable(c, kind, [&](auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    if constexpr (HasPointArrays<Record>)
      s = MoveWithPoints(table, index, x, y);
    else if constexpr (!std::is_same_v<Record, CircuitLine>)
      s = MoveWhole(table, index, x, y);
  });
  if (kind == pick::Valve) {
    MoveActuator(c, c.valve[index].leftActuator, s);
    MoveActuator(c, c.valve[index].rightActuator, s);
  }
  return s;
}

// The point number is not looked at: every point of the record moved alike.
template <class LineTable>
void FollowRecord(LineTable& lines, std::uint8_t kind, std::int16_t index, Shift s) {
  for (int i = 1; i <= lines.count; ++i)
    for (int e = 1; e <= 2; ++e)
      if (lines[i].ends[e].kind == kind && lines[i].ends[e].index == index)
        FollowLineEnd(lines[i], e, s.dx, s.dy);
}

}  // namespace

void FollowLineEnd(CircuitLine& line, int end, float dx, float dy) {
  // Fewer vertices can come only from a file; there is no corner to bend.
  if (line.vertexCount < 2 || line.vertexCount > MaxVertices) return;
  auto& vx = line.vertexX;
  auto& vy = line.vertexY;
  if (line.vertexCount == 2) {
    vx[3] = vx[2];
    vy[3] = vy[2];
    vx[2] = (vx[1] + vx[3]) / 2;
    vy[2] = (vy[1] + vy[3]) / 2;
    line.vertexCount = 3;
  }
  const int n = line.vertexCount;
  const int e = end == 1 ? 1 : n;
  const int c = end == 1 ? 2 : n - 1;
  const int b = end == 1 ? 3 : n - 2;

  const bool endCornerLevel = Same(vy[e], vy[c]);
  const bool endCornerPlumb = Same(vx[e], vx[c]);
  const bool cornerNextLevel = Same(vy[c], vy[b]);
  const bool cornerNextPlumb = Same(vx[c], vx[b]);
  const float ex = vx[e] + dx;
  const float ey = vy[e] + dy;

  if (endCornerLevel && cornerNextPlumb) {
    vy[c] = ey;
  } else if (endCornerPlumb && cornerNextPlumb) {
    // A straight vertical run turns into an L.
    vx[c] = ex;
    vy[c] = vy[b];
  } else if (endCornerPlumb && cornerNextLevel) {
    vx[c] = ex;
  } else if (endCornerLevel && cornerNextLevel) {
    // A straight horizontal run turns into an L.
    vx[c] = ex;
  } else {
    return;  // a slanting segment: the end stays where it was
  }
  vx[e] = ex;
  vy[e] = ey;
}

void MovePart(Circuit& c, std::uint8_t kind, std::int16_t index, float x, float y) {
  const Shift s = MoveRecord(c, kind, index, x, y);
  FollowRecord(c.powerLine, kind, index, s);
  FollowRecord(c.controlLine, kind, index, s);
}

void MoveOnce(Workspace& ws) {
  Host& host = *ws.host;
  Circuit& c = ws.circuit;
  host.ShowStatus(MoveStatusColour, ChoosePrompt);
  const PickResult picked = PickComponent(ws, pickmode::Move, MoveMarkerColour);
  if (picked.kind == pick::None) {
    Redraw(c, ws.draw, false);
    return;
  }

  const std::uint8_t outlineKind = OutlineOfPart(c, picked.kind, picked.index);
  host.ShowStatus(MoveStatusColour, PlacePrompt);

  // The drag takes the mouse's pixels as circuit units; bringing the
  // pointer back by the zoom puts the outline near the component's place. A
  // finger is where it is: the drag divides its pixel by the zoom itself.
  if (!ws.input.FromFinger) {
    const Pixel p = host.PointerScreenPos();
    const double zoom = ws.draw.ZoomFactor;
    host.SetPointerScreenPos({static_cast<int>(std::nearbyint(p.x / zoom)),
                              static_cast<int>(std::nearbyint(p.y / zoom))});
  }

  const DragResult to = DragOutline(ws, outlineKind);
  if (to.kind == outline::Cancelled) return;

  MovePart(c, picked.kind, picked.index, to.x, to.y);
  // Moved components must not be lost on "Quitter" without a question.
  ws.app.CircuitModified = true;
  // Each move can be undone on its own.
  CompleteChange(ws, ChangeKind::Move);
  Redraw(c, ws.draw, false);
}

void MoveComponents(Workspace& ws) {
  ws.input.RightButton = false;
  while (!ws.input.RightButton) MoveOnce(ws);
}

}  // namespace vorn
