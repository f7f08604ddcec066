#include "sim/motion.h"

#include "model/cylinder_geometry.h"
#include "sim/propagation.h"
#include "sim/propagation_detail.h"
#include "sim/sim_texts.h"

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

}  // namespace

void MoveCylinders(Circuit& c, StepObserver& view) {
  for (int i = 1; i <= sim::InUse(c.cylinder); ++i) {
    const Cylinder& cyl = c.cylinder[i];
    int delta = 0;
    if (cyl.kind == cylinderkind::SpringReturn) {
      delta = SingleActingDelta(cyl, 1);
    } else if (cyl.kind == cylinderkind::SpringExtend) {
      delta = SingleActingDelta(cyl, 2);
    } else if (IsDoubleActing(cyl.kind)) {
      const bool f1 = cyl.pointState[1] == On;
      const bool f2 = cyl.pointState[2] == On;
      if (f1 && f2) {
        view.CylinderStalled(i, simtext::BothChambersFed);
      } else if (!f1 && !f2) {
        view.CylinderStalled(i, simtext::NoChamberFed);
      } else if (f1) {
        if (cyl.position < RodOutPosition && cyl.pointState[2] != Blocked) delta = +1;
      } else {
        if (cyl.position > RodInPosition && cyl.pointState[1] != Blocked) delta = -1;
      }
    }
    if (delta != 0) Step(c, view, i, delta);
  }
}

void BeginStep(Circuit& c, StepObserver& view) {
  ReturnSpringValves(c, view);
  ReleaseAndSense(c, view);
}

}  // namespace vorn
