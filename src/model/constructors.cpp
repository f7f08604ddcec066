#include "model/constructors.h"

#include "model/cylinder_geometry.h"
#include "model/part_settings.h"

namespace vorn {

namespace {

// Coordinates are computed in double from the single-precision origin, in the
// order written, and stored in single precision.
float F(double v) {
  return static_cast<float>(v);
}

}  // namespace

void AddCylinder(Circuit& c, std::uint8_t kind, float x, float y) {
  Cylinder& r = c.cylinder.Append();
  r.x = x;
  r.y = y;
  const double dx = x;
  const double dy = y;
  // With the origin at (100, 50), point 1 lands at (107.8, 80.6) and point 2 at (248.2, 80.6),
  // each 7.8 inside its end of the body.
  r.pointX[1] = F(dx + 7.8);
  r.pointY[1] = F(dy + 21 + 9.6);
  r.pointX[2] = F(dx - 7.8 + CylinderBodyLength);
  r.pointY[2] = F(dy + 21 + 9.6);
  // The same value as RodInPosition: a new cylinder starts with its rod in.
  r.position = 2;
  r.kind = kind;
}

void AddValve(Circuit& c, std::uint8_t valveType, std::uint8_t leftKind, std::uint8_t rightKind,
              float x, float y, std::uint8_t position) {
  Valve& v = c.valve.Append();
  v.x = x;
  v.y = y;
  const double dx = x;
  const double dy = y;
  const ValveTypeInfo& type = ValveTypeOf(valveType);
  const bool threePosition = type.positions == 3;
  // A three-position valve reaches 36 further on both sides. For x = 100, points -1 and 0 lie at
  // 82 and 226 with two positions, at 46 and 262 with three.
  const double w = threePosition ? 36 : 0;
  v.pointX[-1] = F(dx - 18 - w);
  v.pointY[-1] = y;
  v.pointX[0] = F(dx + 108 + 18 + w);
  v.pointY[0] = y;

  v.pointX[1] = F(dx + type.layout.port1X);
  v.pointX[2] = F(dx + 64.8);
  v.pointY[2] = F(dy + 18);
  v.pointX[3] = F(dx + 64.8);
  v.pointY[3] = F(dy - 18);
  v.pointX[4] = F(dx + type.layout.port4X);
  v.pointY[4] = F(dy - 18);
  v.pointX[5] = F(dx + type.layout.port5X);

  const float bottom = F(dy + 18);
  v.pointY[1] = bottom;
  v.pointY[5] = bottom;

  v.valveType = valveType;
  v.position = position;

  const int valveIndex = c.valve.count;
  AddValveActuator(c, leftKind, x, y);
  // The count must be read before the second actuator is appended, while it still designates the
  // left one. Both actuators start in the valve's own position.
  c.valveActuator[c.valveActuator.count].position = position;
  c.valve[valveIndex].leftActuatorKind = leftKind;
  c.valve[valveIndex].leftActuator = c.valveActuator.count;

  // The right actuator's origin moves by the same 36 for a third position, from 72 to 108; the
  // left one stays at the valve's origin.
  AddValveActuator(c, rightKind, F(dx + (threePosition ? 108 : 72)), y);
  c.valveActuator[c.valveActuator.count].position = position;
  c.valve[valveIndex].rightActuatorKind = rightKind;
  c.valve[valveIndex].rightActuator = c.valveActuator.count;
}

void AddValveActuator(Circuit& c, std::uint8_t kind, float x, float y) {
  ValveActuator& a = c.valveActuator.Append();
  a.x = x;
  a.y = y;
  a.kind = kind;
}

void AddControlElement(Circuit& c, std::uint8_t kind, std::uint8_t position, float x, float y) {
  ControlElement& e = c.controlElement.Append();
  e.x = x;
  e.y = y;
  e.kind = kind;
  e.position = position;
  const double dx = x;
  const double dy = y;
  const ElementPoints& points = ElementKindOf(kind).points;
  for (int k = 1; k <= 3; ++k) {
    e.pointX[k] = F(dx + points[static_cast<std::size_t>(k - 1)].dx);
    e.pointY[k] = F(dy + points[static_cast<std::size_t>(k - 1)].dy);
  }
  if (const SettingInfo* setting = ElementSettingOf(kind))
    c.controlElement.Extra(c.controlElement.count).settings.value = setting->initial;
}

void AddMemory(Circuit& c, std::uint8_t position, float x, float y) {
  Memory& m = c.memory.Append();
  m.x = x;
  m.y = y;
  m.position = position;
  const double dx = x;
  const double dy = y;
  m.pointX[1] = F(dx - 36);
  m.pointY[1] = F(dy + 7.2);
  m.pointX[2] = F(dx - 36);
  m.pointY[2] = F(dy + 21.6);
  m.pointX[3] = F(dx + 36);
  m.pointY[3] = F(dy + 7.2);
  m.pointX[4] = x;
  m.pointY[4] = F(dy + 36);
}

void AddCounter(Circuit& c, float x, float y) {
  AddMemory(c, 1, x, y);
  MemoryExtras& extras = c.memory.Extra(c.memory.count);
  extras.kind = memorykind::Counter;
  extras.settings.value = PresetSetting.initial;
}

void AddFlowControl(Circuit& c, float x, float y) {
  // Its actuators are of codes drawn as nothing and never worked, so that
  // neither a click nor a pilot moves it; erase and move treat them as any
  // valve's.
  AddValve(c, valvetype::FlowControl, 1, 3, x, y, 1);
  // It stands on its line: its ports above and under its middle.
  Valve& v = c.valve[c.valve.count];
  v.pointY[1] = F(static_cast<double>(y) + FlowControlPortReach);
  v.pointY[5] = v.pointY[1];
  v.pointY[4] = F(static_cast<double>(y) - FlowControlPortReach);
  c.valve.Extra(c.valve.count).settings.value = SlowdownSetting.initial;
}

void AddSequencer(Circuit& c, std::uint8_t stepCount, float x, float y) {
  Sequencer& s = c.sequencer.Append();
  s.x = x;
  s.y = y;
  s.stepCount = stepCount;
  const double dx = x;
  const double dy = y;
  using namespace seqpoint;
  for (int i = 1; i <= 8; ++i) {  // all eight, whatever the step count
    // Columns are 43.2 apart, with the points three quarters of the way across: x + 32.4 for step
    // 1, x + 334.8 for step 8.
    const float px = F(dx + (i - 0.25) * 43.2);
    s.pointX[Condition(i)] = px;
    s.pointY[Condition(i)] = F(dy + 54 - 21.6);
    s.pointX[Output(i)] = px;
    s.pointY[Output(i)] = F(dy - 10.8 - 21.6);
  }
  for (int k = StepOneActive; k <= Start; ++k) {
    s.pointX[k] = F(dx - 10.8);
    // Rows are 43.2 / 5 = 8.64 apart, the first at y - 12.96.
    s.pointY[k] = F(dy + (k - StepOneActive + 1) * 43.2 / 5 - 21.6);
  }
  // The right-hand points follow the real step count: with 4 steps they lie at x + 205.2.
  const float right = F(dx + (stepCount + 0.75) * 43.2);
  s.pointX[SpareOutput] = right;
  // Copies heights set by the loop above, so it has to run after it.
  s.pointY[SpareOutput] = s.pointY[StepOneActive];
  s.pointX[EndOfCycle] = right;
  s.pointY[EndOfCycle] = s.pointY[Start];
  s.currentStep = 0;
}

void AddPowerSource(Circuit& c, float x, float y) {
  Source& s = c.powerSource.Append();
  s.x = x;
  s.y = y;
}

void AddControlSource(Circuit& c, float x, float y) {
  Source& s = c.controlSource.Append();
  s.x = x;
  s.y = y;
}

void AddPowerJunction(Circuit& c, float x, float y) {
  Junction& j = c.powerJunction.Append();
  j.x = x;
  j.y = y;
  j.state = signal::Off;
}

void AddControlJunction(Circuit& c, float x, float y) {
  Junction& j = c.controlJunction.Append();
  j.x = x;
  j.y = y;
  // Unlike a power junction, which starts off.
  j.state = signal::Undetermined;
}

}  // namespace vorn
