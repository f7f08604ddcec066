// The power phase: pressure travels from the power supplies through lines,
// junctions, valves and flow controls to the cylinder chambers, one of these
// parts per pass. A line only ever goes from vented (0) to pressurised (1) or
// blocked (3); the last matching writer wins.
//
// A part takes the state of a line in the pass after the line got it, and a
// chamber does the same, so in four passes a supply's pressure reaches a
// chamber across at most three parts (junctions, valves, flow controls): fed
// through a valve and a flow control, or through a junction, a valve and a
// flow control, a cylinder moves in the same step. One part more, and the
// last line is pressurised only in the last pass: it is drawn red, but the
// chamber stays vented for that step.
#include "sim/propagation_detail.h"

namespace vorn::sim {

namespace {

using namespace signal;

// Pressurised lines give their state to the junctions they touch.
void LinesToJunctions(Circuit& c) {
  for (int i = 1; i <= InUse(c.powerLine); ++i) {
    const PowerLine& line = c.powerLine[i];
    if (!Pressurised(line.state)) continue;
    for (int e = 1; e <= 2; ++e)
      if (Junction* j = Attached(c.powerJunction, line.ends[e])) j->state = line.state;
  }
}

// Whether a line feeds the valve port an end names: every valve's supply
// (port 1), and port 4 of a flow control, which passes pressure either way.
bool FedPort(const Valve& v, int point) {
  return point == 1 || (point == 4 && IsFlowControl(v.valveType));
}

// Pressurised lines feed the valve supplies (point 1) first, then cylinder chambers.
void LinesToSuppliesAndChambers(Circuit& c) {
  for (int i = 1; i <= InUse(c.powerLine); ++i) {
    const PowerLine& line = c.powerLine[i];
    if (!Pressurised(line.state)) continue;
    for (int e = 1; e <= 2; ++e) {
      const LineEnd& end = line.ends[e];
      if (end.point != 1 && end.point != 4) continue;
      if (Valve* v = Attached(c.valve, end); v && FedPort(*v, end.point))
        v->pointState[end.point] = line.state;
    }
    for (int e = 1; e <= 2; ++e)
      if (std::uint8_t* chamber = AttachedPoint(c.cylinder, line.ends[e])) *chamber = line.state;
  }
}

// Every valve passes its supply to its outputs as its position connects them.
void UpdateValves(Circuit& c) {
  for (int i = 1; i <= InUse(c.valve); ++i) ApplyValvePorts(c.valve[i]);
}

// Vented lines pick up pressure from any valve point, then from junctions.
void ValvesAndJunctionsToLines(Circuit& c) {
  for (int i = 1; i <= InUse(c.powerLine); ++i) {
    PowerLine& line = c.powerLine[i];
    if (line.state != Off) continue;
    for (int e = 1; e <= 2; ++e)
      if (const std::uint8_t* p = AttachedPoint(c.valve, line.ends[e]))
        if (Pressurised(*p)) line.state = *p;
    for (int e = 1; e <= 2; ++e)
      if (const Junction* j = Attached(c.powerJunction, line.ends[e]))
        if (Pressurised(j->state)) line.state = j->state;
  }
}

}  // namespace

void PowerPass(Circuit& c) {
  LinesToJunctions(c);
  LinesToSuppliesAndChambers(c);
  UpdateValves(c);
  ValvesAndJunctionsToLines(c);
}

}  // namespace vorn::sim
