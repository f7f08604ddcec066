#include "app/view_commands.h"

#include <algorithm>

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
template <Axis A>
float MinOrigin(const Circuit& c) {
  float lowest = NoOrigin;
  auto scan = [&lowest](const auto& table) {
    for (int i = 1; i <= table.count; ++i) lowest = std::min(lowest, Origin<A>(table[i]));
  };
  scan(c.controlElement);
  scan(c.powerSource);
  scan(c.controlSource);
  scan(c.powerJunction);
  scan(c.controlJunction);
  scan(c.cylinder);
  scan(c.valve);
  scan(c.memory);
  scan(c.sequencer);
  scan(c.textLabel);
  return lowest;
}

// Whether any record counted by MinOrigin exists. Without one the minimum is
// only the search's start value, and a circuit of bare lines would slide left
// or up without end; such a circuit stays where it is.
bool HasOrigins(const Circuit& c) {
  return c.controlElement.count > 0 || c.powerSource.count > 0 || c.controlSource.count > 0 ||
         c.powerJunction.count > 0 || c.controlJunction.count > 0 || c.cylinder.count > 0 ||
         c.valve.count > 0 || c.memory.count > 0 || c.sequencer.count > 0 || c.textLabel.count > 0;
}

template <Axis A>
void Shift(Circuit& c, float d) {
  auto origins = [d](auto& table) {
    for (int i = 1; i <= table.count; ++i) Origin<A>(table[i]) += d;
  };
  auto withPoints = [d](auto& table) {
    for (int i = 1; i <= table.count; ++i) {
      Origin<A>(table[i]) += d;
      AddToAll(Points<A>(table[i]), d);
    }
  };
  // Every vertex slot moves, used or not; the copy of the first vertex in the
  // line's origin does not.
  auto lines = [d](auto& table) {
    for (int i = 1; i <= table.count; ++i) AddToAll(Vertices<A>(table[i]), d);
  };
  lines(c.powerLine);
  lines(c.controlLine);
  withPoints(c.controlElement);
  origins(c.powerSource);
  origins(c.controlSource);
  origins(c.powerJunction);
  origins(c.controlJunction);
  withPoints(c.cylinder);
  withPoints(c.sequencer);
  withPoints(c.memory);
  withPoints(c.valve);
  origins(c.valveActuator);
  origins(c.textLabel);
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

void Loupe1Click(Workspace& ws) {
  float& zoom = ws.draw.ZoomFactor;
  if (!(zoom <= ZoomInLimit)) return;
  zoom = static_cast<float>(static_cast<double>(zoom) * ZoomStep);
  Redraw(ws.circuit, ws.draw, false);
}

void Loupe2Click(Workspace& ws) {
  float& zoom = ws.draw.ZoomFactor;
  if (!(zoom >= ZoomOutLimit)) return;
  zoom = static_cast<float>(static_cast<double>(zoom) / ZoomStep);
  Redraw(ws.circuit, ws.draw, false);
}

void Gauche1Click(Workspace& ws) {
  if (HasOrigins(ws.circuit) && MinOriginX(ws.circuit) > PanLowLimit)
    ShiftCircuitX(ws.circuit, -PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void Droite1Click(Workspace& ws) {
  if (MinOriginX(ws.circuit) < PanHighLimit) ShiftCircuitX(ws.circuit, PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void Dessus1Click(Workspace& ws) {
  if (HasOrigins(ws.circuit) && MinOriginY(ws.circuit) > PanLowLimit)
    ShiftCircuitY(ws.circuit, -PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

void Dessous1Click(Workspace& ws) {
  if (MinOriginY(ws.circuit) < PanHighLimit) ShiftCircuitY(ws.circuit, PanStep);
  Redraw(ws.circuit, ws.draw, false);
}

}  // namespace vorn
