// The flow controls that throttle the cylinders: a flow control joined by a
// power line, at either of its ports, straight to a cylinder's port throttles
// the air that leaves that chamber. A stroke that exhausts a throttled
// chamber waits `slowdown` time steps for each position (1: it does not
// wait); the stroke the other way fills the chamber through the flow
// control's check valve and is free. Each flow control keeps the steps the
// stroke it throttles has waited in its run state.
#pragma once

#include <array>
#include <cstdint>

#include "model/circuit.h"
#include "model/cylinder_kinds.h"

namespace vorn::sim {

struct Throttle {
  std::int16_t cylinder = 0;  // 0: the valve throttles nothing
  std::int8_t port = 0;       // the chamber's port, 1 or 2
};

// What each valve of the table throttles, by valve index: for a flow
// control, the first cylinder port a power line joins it to, in the lines'
// order; nothing for the other valves.
struct Throttles {
  std::array<Throttle, decltype(Circuit::valve)::capacity + 1> of{};
  bool any = false;  // whether some valve throttles a chamber
};
void FindThrottles(const Circuit& c, Throttles& t);

// The chamber port a stroke exhausts: a step up (+1) empties the chamber
// behind the port other than the advancing one, a step down (-1) the
// advancing one.
constexpr int ExhaustedPort(const CylinderKindInfo& kind, int delta) {
  return delta > 0 ? 3 - kind.advancePort : kind.advancePort;
}

// The step (+1, -1 or 0) cylinder `cylinder` of `kind` takes when its
// chambers ask for `delta`: a stroke that exhausts a throttled chamber takes
// it only once it has waited the largest slowdown of the flow controls
// there. The flow controls of the cylinder count the waited steps of the
// stroke they throttle, and start again from 0 when it moves, stops or turns.
int ThrottledStep(Circuit& c, const Throttles& t, int cylinder, const CylinderKindInfo& kind,
                  int delta);

// How far a throttled stroke of the cylinder has got towards its next
// position: `waited` of `slowdown` steps, in `direction` (+1 up, -1 down, 0
// when no stroke waits).
struct StrokeWait {
  int waited = 0;
  int slowdown = 1;
  int direction = 0;
};
StrokeWait WaitOf(const Circuit& c, const Throttles& t, int cylinder);

}  // namespace vorn::sim
