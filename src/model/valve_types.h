// Everything the program knows about a type of directional valve apart from
// its cells and its rule in the propagation, one row per type: its code in
// Valve.valveType, how many positions it has, the pneumatic ports it uses
// (the ports a power line may take and the ones its symbol marks with a dot)
// and where the constructor puts its lower ports. Its cells are a row of the
// render layer's table, its rule in the power pass a row of the simulation's,
// both found by the code.
#pragma once

#include <array>
#include <cstdint>

namespace vorn {

// Valve.valveType: the number of ports and positions.
namespace valvetype {
inline constexpr std::uint8_t ThreeTwo = 0;      // 3/2
inline constexpr std::uint8_t FourTwo = 1;       // 4/2
inline constexpr std::uint8_t FiveTwo = 2;       // 5/2
inline constexpr std::uint8_t TwoTwoClosed = 3;  // 2/2, closed at rest
inline constexpr std::uint8_t TwoTwoOpen = 4;    // 2/2, open at rest
inline constexpr std::uint8_t FourThree = 5;     // 4/3
inline constexpr std::uint8_t FiveThree = 6;     // 5/3
// "Réducteur de débit unidirectionnel": not a directional valve but an inline
// part of the power circuit that the valve table holds, with two ports (1 and
// 4) and no position. Like the timers, its code stands apart, and a file
// holding one must also hold its slowdown (model/part_settings.h).
inline constexpr std::uint8_t FlowControl = 0x40;
}  // namespace valvetype

// Ports 1 (the supply) and 2, 3 (the exhausts) lie under the valve, 4 and 5
// (the outputs) above it; ports 2 and 3 always sit 64.8 units right of the
// origin, and port 4 at 43.2 unless the type moves it.
struct ValvePortLayout {
  double port1X;
  double port4X;
  double port5X;
};

struct ValveTypeInfo {
  std::uint8_t code;
  int positions;  // 2, 3 with a centre position, 0 for a type the propagation leaves alone
  std::array<bool, 5> ports;  // ports 1 .. 5 in use
  ValvePortLayout layout;
};

namespace detail {
inline constexpr std::array<bool, 5> FourPorts{true, true, true, true, false};
inline constexpr std::array<bool, 5> FivePorts{true, true, true, true, true};
inline constexpr ValvePortLayout SupplyLeft{43.2, 43.2, 54};
inline constexpr ValvePortLayout SupplyCentred{54, 43.2, 43.2};  // five ports: an exhaust each side
}  // namespace detail

inline constexpr std::array<ValveTypeInfo, 8> ValveTypes{{
    {valvetype::ThreeTwo, 2, {true, true, false, true, false}, detail::SupplyLeft},
    {valvetype::FourTwo, 2, detail::FourPorts, detail::SupplyLeft},
    {valvetype::FiveTwo, 2, detail::FivePorts, detail::SupplyCentred},
    // No exhaust: the supply under the single passage, the output above it.
    {valvetype::TwoTwoClosed, 2, {true, false, false, true, false}, {54, 54, 54}},
    {valvetype::TwoTwoOpen, 2, {true, false, false, true, false}, {54, 54, 54}},
    {valvetype::FourThree, 3, detail::FourPorts, detail::SupplyLeft},
    {valvetype::FiveThree, 3, detail::FivePorts, detail::SupplyCentred},
    // Never switched: drawn inline, its origin in its middle, one port under
    // it and one above, on the same upright.
    {valvetype::FlowControl, 0, {true, false, false, true, false}, {0, 0, 0}},
}};

// Any other type a file may hold: four ports, no cells, never switched.
inline constexpr ValveTypeInfo OtherValveType{0xFF, 0, detail::FourPorts, detail::SupplyLeft};

constexpr const ValveTypeInfo& ValveTypeOf(std::uint8_t code) {
  for (const ValveTypeInfo& t : ValveTypes)
    if (t.code == code) return t;
  return OtherValveType;
}

constexpr bool IsFlowControl(std::uint8_t valveType) {
  return valveType == valvetype::FlowControl;
}
// A flow control's ports lie this far under (port 1) and above (port 4) its
// origin, in the middle of its symbol.
inline constexpr double FlowControlPortReach = 24;

// The 4/3 and 5/3 valves, which have a centre position.
constexpr bool IsThreePositionValve(std::uint8_t valveType) {
  return ValveTypeOf(valveType).positions == 3;
}

// Whether a valve of this type uses the pneumatic port (1 .. 5): a power line
// may end on it, and the symbol marks it with a dot.
constexpr bool ValvePortOffered(std::uint8_t valveType, int port) {
  return port >= 1 && port <= 5 && ValveTypeOf(valveType).ports[static_cast<std::size_t>(port - 1)];
}

}  // namespace vorn
