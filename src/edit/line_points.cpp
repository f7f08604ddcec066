#include "edit/line_points.h"

#include <algorithm>
#include <cmath>

#include "render/primitives.h"

namespace vorn {

namespace {

// Power: supplies, then junctions, then valve ports, then cylinders when a
// click is searched; the markers list the valve ports before the junctions.
enum class Order { Markers, Search };

template <class F>
void EachOrigin(const auto& table, std::uint8_t kind, F& f) {
  for (int i = 1; i <= table.count; ++i)
    f(AttachPoint{table[i].x, table[i].y, LineEnd{kind, 0, static_cast<std::int16_t>(i), 0}});
}

template <class Record, class F>
void Each(const Record& r, int i, std::uint8_t kind, int point, F& f) {
  f(AttachPoint{r.pointX[point], r.pointY[point],
                LineEnd{kind, 0, static_cast<std::int16_t>(i), static_cast<std::int16_t>(point)}});
}

template <class F>
void EachValvePort(const Circuit& c, F& f) {
  for (int i = 1; i <= c.valve.count; ++i)
    for (int port = 1; port <= 5; ++port)
      if (ValvePortOffered(c.valve[i].valveType, port)) Each(c.valve[i], i, pick::Valve, port, f);
}

// Only the steps a sequencer uses take part, with its points on the left and
// the right.
template <class F>
void EachSequencerPoint(const Sequencer& s, int i, F& f) {
  const int steps = std::clamp<int>(s.stepCount, 0, 8);
  for (int k = 1; k <= steps; ++k) Each(s, i, pick::Sequencer, k, f);
  for (int k = 9; k <= 8 + steps; ++k) Each(s, i, pick::Sequencer, k, f);
  for (int k = 17; k <= 22; ++k) Each(s, i, pick::Sequencer, k, f);
}

template <class F>
void EachPowerPoint(const Circuit& c, Order order, F& f) {
  EachOrigin(c.powerSource, pick::PowerSource, f);
  if (order == Order::Search) EachOrigin(c.powerJunction, pick::PowerJunction, f);
  EachValvePort(c, f);
  if (order == Order::Markers) EachOrigin(c.powerJunction, pick::PowerJunction, f);
  for (int i = 1; i <= c.cylinder.count; ++i)
    for (int point = 1; point <= 2; ++point) Each(c.cylinder[i], i, pick::Cylinder, point, f);
}

template <class F>
void EachControlPoint(const Circuit& c, F& f) {
  EachOrigin(c.controlSource, pick::ControlSource, f);
  EachOrigin(c.controlJunction, pick::ControlJunction, f);
  for (int i = 1; i <= c.valve.count; ++i)
    for (int point = -1; point <= 0; ++point) Each(c.valve[i], i, pick::Valve, point, f);
  for (int i = 1; i <= c.controlElement.count; ++i)
    for (int point = 1; point <= 3; ++point)
      Each(c.controlElement[i], i, pick::ControlElement, point, f);
  for (int i = 1; i <= c.memory.count; ++i)
    for (int point = 1; point <= 4; ++point) Each(c.memory[i], i, pick::Memory, point, f);
  for (int i = 1; i <= c.sequencer.count; ++i) EachSequencerPoint(c.sequencer[i], i, f);
}

template <class F>
void EachLinePoint(const Circuit& c, bool power, Order order, F&& f) {
  if (power)
    EachPowerPoint(c, order, f);
  else
    EachControlPoint(c, f);
}

}  // namespace

bool ValvePortOffered(std::uint8_t valveType, int port) {
  switch (port) {
    case 1:
    case 4:
      return true;
    case 2:
      return valveType != 3 && valveType != 4;  // a 2/2 valve has no exhaust
    case 3:
      return valveType != 0 && valveType != 3 && valveType != 4;
    case 5:
      return valveType == 2 || valveType == 6;  // the second exhaust of 5/2 and 5/3
    default:
      return false;
  }
}

void MarkLinePoints(Workspace& ws, bool power) {
  const Rgb colour = power ? Red : Magenta;
  PickMarkers& m = ws.app.markers;
  m.count = 0;
  EachLinePoint(ws.circuit, power, Order::Markers, [&](const AttachPoint& p) {
    FillMarker(ws.draw, colour, p.x, p.y);
    // A full list keeps overwriting its last entry; the point is still drawn.
    if (m.count < PickMarkers::capacity) ++m.count;
    m.x[m.count] = p.x;
    m.y[m.count] = p.y;
  });
}

void SearchLinePoint(const Circuit& c, bool power, double x, double y, double& best,
                     AttachPoint& candidate) {
  EachLinePoint(c, power, Order::Search, [&](const AttachPoint& p) {
    const double d = std::hypot(p.x - x, p.y - y);
    if (d < best) {
      best = d;
      candidate = p;
    }
  });
}

}  // namespace vorn
