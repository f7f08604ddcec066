// What follows the mouse while a component is being placed or moved: the pick
// kind of the component, or one of the two codes after the pick kinds. Kinds
// without an outline of their own get a cross. A component kind names its
// outline in its descriptor, so the palette and the move choose it alike.
#pragma once

#include <cstdint>

#include "model/kinds.h"

namespace vorn::outline {

inline constexpr std::uint8_t Cylinder = pick::Cylinder;
inline constexpr std::uint8_t Valve = pick::Valve;
inline constexpr std::uint8_t ControlElement = pick::ControlElement;  // a contact element
inline constexpr std::uint8_t Text = pick::TextLabel;
inline constexpr std::uint8_t LogicCell = 18;
inline constexpr std::uint8_t Cancelled = 19;  // returned by a cancelled drag
// The parts after the palette's, each with an outline of its own size.
inline constexpr std::uint8_t Timer = 20;
inline constexpr std::uint8_t Counter = 21;
inline constexpr std::uint8_t FlowControl = 22;

}  // namespace vorn::outline
