#include "edit/line_points.h"

#include <algorithm>
#include <cmath>

#include "model/table_info.h"
#include "render/primitives.h"

namespace vorn {

namespace {

// Power: supplies, then junctions, then valve ports, then cylinders when a
// click is searched; the markers list the valve ports before the junctions.
enum class Order { Markers, Search };

template <class Table, class F>
void EachOrigin(const Table& table, F& f) {
  for (int i = 1; i <= table.count; ++i)
    f(AttachPoint{table[i].x, table[i].y, MakeLineEnd(KindOf<Table>, i, 0)});
}

template <class Table, class F>
void Each(const Table& table, int i, int point, F& f) {
  const auto& r = table[i];
  f(AttachPoint{r.pointX[point], r.pointY[point], MakeLineEnd(KindOf<Table>, i, point)});
}

template <class F>
void EachValvePort(const Circuit& c, F& f) {
  for (int i = 1; i <= c.valve.count; ++i)
    for (int port = 1; port <= 5; ++port)
      if (ValvePortOffered(c.valve[i].valveType, port)) Each(c.valve, i, port, f);
}

// Only the steps a sequencer uses take part, with its points on the left and
// the right.
template <class F>
void EachSequencerPoint(const Circuit& c, int i, F& f) {
  const int steps = std::clamp<int>(c.sequencer[i].stepCount, 0, 8);
  using namespace seqpoint;
  for (int k = 1; k <= steps; ++k) Each(c.sequencer, i, Condition(k), f);
  for (int k = 1; k <= steps; ++k) Each(c.sequencer, i, Output(k), f);
  for (int k = StepOneActive; k <= EndOfCycle; ++k) Each(c.sequencer, i, k, f);
}

// Every point of every record of a table, in index order.
template <class Table, class F>
void EachPointOf(const Table& table, F& f) {
  const PointRange points = *InfoOf(table).points;
  for (int i = 1; i <= table.count; ++i)
    for (int point = points.first; point <= points.last; ++point) Each(table, i, point, f);
}

template <class F>
void EachPowerPoint(const Circuit& c, Order order, F& f) {
  EachOrigin(c.powerSource, f);
  if (order == Order::Search) EachOrigin(c.powerJunction, f);
  EachValvePort(c, f);
  if (order == Order::Markers) EachOrigin(c.powerJunction, f);
  EachPointOf(c.cylinder, f);
}

template <class F>
void EachControlPoint(const Circuit& c, F& f) {
  EachOrigin(c.controlSource, f);
  EachOrigin(c.controlJunction, f);
  // A flow control has no pilot.
  for (int i = 1; i <= c.valve.count; ++i)
    if (!IsFlowControl(c.valve[i].valveType))
      for (int point = -1; point <= 0; ++point) Each(c.valve, i, point, f);
  EachPointOf(c.controlElement, f);
  EachPointOf(c.memory, f);
  for (int i = 1; i <= c.sequencer.count; ++i) EachSequencerPoint(c, i, f);
}

template <class F>
void EachLinePoint(const Circuit& c, bool power, Order order, F&& f) {
  if (power)
    EachPowerPoint(c, order, f);
  else
    EachControlPoint(c, f);
}

}  // namespace

void MarkLinePoints(Workspace& ws, bool power) {
  const Rgb colour = power ? Red : Magenta;
  PickMarkers& m = ws.app.Markers;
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
