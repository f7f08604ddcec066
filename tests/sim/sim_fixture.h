// A small world for the simulation tests: a workspace whose drawing goes to a
// recording surface and whose host is scripted, the simulation's reports
// drawn as run mode draws them, with helpers that wire lines
// between attachment points as the line tool would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "model/circuit.h"
#include "model/constructors.h"
#include "run/run_view.h"
#include "support/circuit_fixtures.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"
#include "workspace/workspace.h"

namespace vorn::test {

inline LineEnd End(std::uint8_t kind, int index, int point = 0) {
  return MakeLineEnd(kind, index, point);
}

// Where an end is attached, in circuit units; (0, 0) for an end that names
// nothing, so that tests can wire damaged ends too.
inline void PointOf(const Circuit& c, const LineEnd& e, float& x, float& y) {
  const LinePoint p = PositionOfEnd(c, e).value_or(LinePoint{0, 0});
  x = p.x, y = p.y;
}

// Appends a straight line from a to b to `lines` and returns its index.
template <class TableT>
int Connect(const Circuit& c, TableT& lines, LineEnd a, LineEnd b) {
  CircuitLine& l = lines.Append();
  l.vertexCount = 2;
  PointOf(c, a, l.vertexX[1], l.vertexY[1]);
  PointOf(c, b, l.vertexX[2], l.vertexY[2]);
  l.x = l.vertexX[1];
  l.y = l.vertexY[1];
  l.ends[1] = a;
  l.ends[2] = b;
  return lines.count;
}

// A line with only its first end attached.
template <class TableT>
int Stub(const Circuit& c, TableT& lines, LineEnd a) {
  return Connect(c, lines, a, End(pick::None, 0));
}

class SimTest : public ::testing::Test {
 protected:
  SimTest() : host(ws.input) {
    ResetCircuit(c);
    ws.draw.DrawSurface = &surface;
    ws.host = &host;
  }

  int ControlLine(LineEnd a, LineEnd b) { return Connect(c, c.controlLine, a, b); }
  int PowerLine(LineEnd a, LineEnd b) { return Connect(c, c.powerLine, a, b); }

  // A new control source and a line from it to `to`; returns the line.
  int FeedControl(LineEnd to) {
    AddControlSource(c, 10, 10 + 5.0f * c.controlSource.count);
    return ControlLine(End(pick::ControlSource, c.controlSource.count), to);
  }
  // A new power source and a line from it to `to`; returns the line.
  int FeedPower(LineEnd to) {
    AddPowerSource(c, 10, 500 - 5.0f * c.powerSource.count);
    return PowerLine(End(pick::PowerSource, c.powerSource.count), to);
  }
  // A line carrying 0 into `to`: a supplied latching switch at rest drives it.
  int FeedOff(LineEnd to) {
    AddControlElement(c, elementkind::LatchingSwitch, 1, 400, 20 + 50.0f * c.controlElement.count);
    const int sw = c.controlElement.count;
    FeedControl(End(pick::ControlElement, sw, 2));
    return ControlLine(End(pick::ControlElement, sw, 3), to);
  }

  Workspace ws;
  Circuit& c = ws.circuit;
  DrawState& d = ws.draw;
  RecordingSurface surface;
  ScriptedHost host;
  RunView view{c, d, host};
};

}  // namespace vorn::test
