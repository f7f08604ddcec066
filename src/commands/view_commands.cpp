#include "commands/view_commands.h"

#include <algorithm>
#include <type_traits>

#include "render/redraw.h"

namespace vorn {

namespace {

constexpr double ZoomStep = 1.1;
// Zooming in stops once the factor has passed this, zooming out once it has
// fallen below the other; each limit itself still allows one more step.
constexpr float ZoomInLimit = 3.5f;
constexpr float ZoomOutLimit = 0.9f;

enum class Axis { X, Y };

template <Axis A, class R>
auto& Origin(R& r) {
  if constexpr (A == Axis::X)
    return r.x;
  else
    return r.y;
}

template <Axis A, class R>
auto& Points(R& r) {
  if constexpr (A == Axis::X)
    return r.pointX;
  else
    return r.pointY;
}

template <Axis A, class R>
auto& Vertices(R& r) {
  if constexpr (A == Axis::X)
    return r.vertexX;
  else
    return r.vertexY;
}

template <class Array>
void AddToAll(Array& a, float d) {
  for (int k = Array::first; k <= Array::last; ++k) a[k] += d;
}

// Lines and valve actuators hang on the components, so only the components
// and the texts decide how far the circuit may move.
template <class Table>
constexpr bool BoundsPan =
    !std::is_same_v<typename Table::RecordType, CircuitLine> && Table::id != table::ValveActuator;

template <Axis A>
float MinOrigin(const Circuit& c) {
  float lowest = NoOrigin;
  c.ForEachTable([&lowest](const auto& table) {
    if constexpr (BoundsPan<std::remove_cvref_t<decltype(table)>>)
      for (int i = 1; i <= table.count; ++i) lowest = std::min(lowest, Origin<A>(table[i]));
  });
  return lowest;
}

// Whether any record counted by MinOrigin exists. Without one the minimum is
// only the search's start value, and a circuit of bare lines would slide left
// or up without end; such a circuit stays where it is.
bool HasOrigins(const Circuit& c) {
  bool any = false;
  c.ForEachTable([&any](const auto& table) {
    if constexpr (BoundsPan<std::remove_cvref_t<decltype(table)>>) any = any || table.count > 0;
  });
  return any;
}

// Every record moves on its own, so the order of the tables does not matter.
// Every vertex slot of a line moves, used or not; the copy of the first vertex
// in the line's origin does not.
template <Axis A>
void Shift(Circuit& c, float d) {
  c.ForEachTable([d](auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    for (int i = 1; i <= table.count; ++i) {
      if constexpr (std::is_same_v<Record, CircuitLine>) {
        AddToAll(Vertices<A>(table[i]), d);
      } else {
        Origin<A>(table[i]) += d;
        if constexpr (HasPointArrays<Record>) AddToAll(Points<A>(table[i]), d);
      }
    }
  });
}

// A pan is a change of view, not of the circuit: every state of the history
// moves with the circuit, so that undo and redo leave the view where it is.
template <Axis A>
void Pan(Workspace& ws, float d) {
  Shift<A>(ws.circuit, d);
  ws.history.ForEachState([d](Circuit& state) { Shift<A>(state, d); });
}

}  // namespace

float MinOriginX(const Circuit& c) {
  return MinOrigin<Axis::X>(c);
}

float MinOriginY(const Circuit& c) {
  return MinOrigin<Axis::Y>(c);
}

void ShiftCircuitX(Circuit& c, float d) {
  Shift<Axis::X>(c, d);
}

void ShiftCircuitY(Circuit& c, float d) {
  Shift<Axis::Y>(c, d);
}

void ZoomIn(Workspace& ws) {
  float& zoom = ws.draw.ZoomFactor;
  if (!(zoom <= ZoomInLimit)) return;
  zoom = static_cast<float>(static_cast<double>(zoom) * ZoomStep);
  Redraw(ws.circuit, ws.draw, false);
}

void ZoomOut(Workspace& ws) {
  float& zoom = ws.draw.ZoomFactor;
  if (!(zoom >= ZoomOutLimit)) return;
  zoom = static_cast<float>(static_cast<double>(zoom) / ZoomStep);
  Redraw(ws.circuit, ws.draw, false);
}

void PanLeft(Workspace& ws) {
  if (HasOrigins(ws.circuit) && MinOriginX(ws.circuit) > PanLowLimit) Pan<Axis::X>(ws, -PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void PanRight(Workspace& ws) {
  if (MinOriginX(ws.circuit) < PanHighLimit) Pan<Axis::X>(ws, PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void PanUp(Workspace& ws) {
  if (HasOrigins(ws.circuit) && MinOriginY(ws.circuit) > PanLowLimit) Pan<Axis::Y>(ws, -PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void PanDown(Workspace& ws) {
  if (MinOriginY(ws.circuit) < PanHighLimit) Pan<Axis::Y>(ws, PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void DrawInBlack(Workspace& ws) {
  Redraw(ws.circuit, ws.draw, true);
}

void DrawInColour(Workspace& ws) {
  Redraw(ws.circuit, ws.draw, false);
}

}  // namespace vorn
