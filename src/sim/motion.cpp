#include "sim/motion.h"

#include "model/cylinder_geometry.h"
#include "sim/kind_rules.h"
#include "sim/propagation.h"
#include "sim/propagation_detail.h"
#include "sim/sim_texts.h"
#include "sim/throttles.h"

namespace vorn {

namespace {

using namespace signal;

void ReturnSpringValves(Circuit& c, StepObserver& view) {
  for (int i = 1; i <= sim::InUse(c.valve); ++i) {
    const Valve& v = c.valve[i];
    // A piloted valve with a spring is returned by the propagation instead.
    if (v.rightActuatorKind == actuatorkind::Spring &&
        v.leftActuatorKind != actuatorkind::LeftPilot)
      SetValvePosition(c, view, i, 1);
  }
}

void ReleaseAndSense(Circuit& c, StepObserver& view) {
  for (int i = 1; i <= sim::InUse(c.controlElement); ++i) {
    const ElementKindInfo& kind = ElementKindOf(c.controlElement[i].kind);
    if (kind.springsBack) SetElementPosition(c, view, i, 1);
    if (!kind.sensed) continue;
    for (int k = 1; k <= sim::InUse(c.cylinder); ++k) {
      const Cylinder& cyl = c.cylinder[k];
      const ControlElement& e = c.controlElement[i];
      if (RollerTouched(cyl.x, cyl.y, cyl.position, e.x, e.y)) SetElementPosition(c, view, i, 2);
    }
  }
}

// One step of the piston, reported before and after.
void Step(Circuit& c, StepObserver& view, int index, int delta) {
  view.CylinderMoving(index);
  Cylinder& cyl = c.cylinder[index];
  cyl.position = static_cast<std::int16_t>(cyl.position + delta);
  view.CylinderMoved(index);
}

// Single-acting: fed through `port`, back by the spring unless the air is trapped.
int SingleActingDelta(const Cylinder& cyl, int port) {
  const std::uint8_t s = cyl.pointState[port];
  if (s == On) return cyl.position < RodOutPosition ? +1 : 0;
  if (s == Blocked) return 0;
  return cyl.position > RodInPosition ? -1 : 0;
}

// Double-acting: one chamber fed moves the piston unless the other's air is
// trapped; both or neither fed, it stalls.
int DoubleActingDelta(const Cylinder& cyl, int index, int advance, int back, StepObserver& view) {
  const bool fedAdvance = cyl.pointState[advance] == On;
  const bool fedBack = cyl.pointState[back] == On;
  if (fedAdvance && fedBack) {
    view.CylinderStalled(index, simtext::BothChambersFed);
  } else if (!fedAdvance && !fedBack) {
    view.CylinderStalled(index, simtext::NoChamberFed);
  } else if (fedAdvance) {
    if (cyl.position < RodOutPosition && cyl.pointState[back] != Blocked) return +1;
  } else {
    if (cyl.position > RodInPosition && cyl.pointState[advance] != Blocked) return -1;
  }
  return 0;
}

}  // namespace

namespace sim {

bool HasCylinderRule(std::uint8_t cylinderKind) {
  return &CylinderKindOf(cylinderKind) != &OtherCylinderKind;
}

}  // namespace sim

void MoveCylinders(Circuit& c, StepObserver& view) {
  sim::Throttles throttles;
  sim::FindThrottles(c, throttles);
  for (int i = 1; i <= sim::InUse(c.cylinder); ++i) {
    const Cylinder& cyl = c.cylinder[i];
    const CylinderKindInfo& kind = CylinderKindOf(cyl.kind);
    int delta = 0;  // a kind with no driven port never moves
    if (kind.returnPort != 0)
      delta = DoubleActingDelta(cyl, i, kind.advancePort, kind.returnPort, view);
    else if (kind.advancePort != 0)
      delta = SingleActingDelta(cyl, kind.advancePort);
    if (throttles.any) delta = sim::ThrottledStep(c, throttles, i, kind, delta);
    if (delta != 0) Step(c, view, i, delta);
  }
}

void BeginStep(Circuit& c, StepObserver& view) {
  ReturnSpringValves(c, view);
  ReleaseAndSense(c, view);
}

}  // namespace vorn
