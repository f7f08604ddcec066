// The one-byte codes the records hold: which component a line end names,
// the signal in a state byte, and the kinds of actuators. They
// are bytes of the file layout, so each is a plain std::uint8_t constant,
// grouped by the field that holds it, followed by the few questions the code
// asks about them. The codes of the valve types, the cylinders and the
// control elements stand with their descriptors (model/valve_types.h,
// model/cylinder_kinds.h, model/element_kinds.h).
#pragma once

#include <cstdint>

namespace vorn {

// The kind codes of components, as picking returns them and line ends store them.
namespace pick {
inline constexpr std::uint8_t Cylinder = 0;
inline constexpr std::uint8_t Valve = 1;
inline constexpr std::uint8_t PowerSource = 3;
inline constexpr std::uint8_t ControlSource = 4;
inline constexpr std::uint8_t PowerLine = 5;
inline constexpr std::uint8_t None = 6;  // a cancelled pick, an unattached line end
inline constexpr std::uint8_t ControlElement = 7;
inline constexpr std::uint8_t ControlLine = 8;
inline constexpr std::uint8_t PowerJunction = 10;
inline constexpr std::uint8_t ControlJunction = 11;
inline constexpr std::uint8_t Clock = 14;  // the clock of run mode
inline constexpr std::uint8_t Memory = 15;
inline constexpr std::uint8_t Sequencer = 16;
inline constexpr std::uint8_t TextLabel = 17;
}  // namespace pick

// Signal states held by every state byte.
namespace signal {
inline constexpr std::uint8_t Off = 0;
inline constexpr std::uint8_t On = 1;
inline constexpr std::uint8_t Undetermined = 2;  // control circuit only
inline constexpr std::uint8_t Blocked = 3;       // power circuit only
}  // namespace signal

// ValveActuator.kind, also Valve.leftActuatorKind and rightActuatorKind.
// Codes 1 and 3 exist in files but are drawn as nothing.
namespace actuatorkind {
inline constexpr std::uint8_t PushButton = 0;  // on the left end
inline constexpr std::uint8_t Spring = 2;      // on the right end
inline constexpr std::uint8_t LeftPilot = 4;
inline constexpr std::uint8_t RightPilot = 5;
inline constexpr std::uint8_t Detent = 6;  // on the right end: the valve stays where it is put
}  // namespace actuatorkind

inline bool IsPilot(std::uint8_t actuatorKind) {
  return actuatorKind == actuatorkind::LeftPilot || actuatorKind == actuatorkind::RightPilot;
}

}  // namespace vorn
