// Everything the program knows about a kind of cylinder, one row per kind:
// its code in Cylinder.kind, which chamber ports drive the piston, which
// ports a power line may take, which ones its symbol marks with a dot, and
// the parts of its symbol beyond the body, the piston and the rod that every
// kind shares.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorn {

// Cylinder.kind. The program creates the single-acting cylinder with a
// return spring and the double-acting one; a file may hold the others.
namespace cylinderkind {
inline constexpr std::uint8_t Exhausted = 0;     // closed, exhaust at port 2, never moves
inline constexpr std::uint8_t SpringReturn = 1;  // single-acting, driven through port 1
inline constexpr std::uint8_t SpringExtend = 2;  // single-acting, driven through port 2
inline constexpr std::uint8_t DoubleActing = 3;
inline constexpr std::uint8_t DoubleRod = 4;  // double-acting, with a second rod
inline constexpr std::uint8_t Cushioned = 5;  // double-acting, with cushion marks
inline constexpr std::uint8_t CushionedDoubleRod = 6;
}  // namespace cylinderkind

// Where the symbol draws its spring, if it has one. A spring on the cap side
// pushes the rod out: the piston is drawn at the mirrored step, so that at
// rest the rod shows fully extended.
enum class CylinderSpring : std::uint8_t { None, RodSide, CapSide };

struct CylinderSymbolParts {
  bool drawn = true;       // false: only the body's two long sides
  bool secondRod = false;  // the cap end open for a rod of its own
  bool cushioned = false;  // cushion marks on both faces of the piston
  CylinderSpring spring = CylinderSpring::None;
  int exhaustPort = 0;  // 1 or 2: the port stub that ends in an exhaust; 0 none
};

struct CylinderKindInfo {
  std::uint8_t code;
  // The port whose pressure moves the piston a step towards the rod-out
  // position, and the one that moves it back; 0 for none. With no return
  // port, a spring brings the piston back unless its air is trapped.
  int advancePort = 0;
  int returnPort = 0;
  std::array<bool, 2> linePorts{true, true};  // ports 1, 2 a power line may end on
  // Ports 1, 2 marked with a dot: not the same as the line ports, the
  // spring-extended cylinder marks port 1 and only the plain double-acting
  // cylinder marks port 2.
  std::array<bool, 2> portDots{true, false};
  CylinderSymbolParts symbol{};
};

inline constexpr std::array<CylinderKindInfo, 7> CylinderKinds{{
    {.code = cylinderkind::Exhausted, .symbol = {.exhaustPort = 2}},
    // A single-acting cylinder takes a line only at its driven port.
    {.code = cylinderkind::SpringReturn,
     .advancePort = 1,
     .linePorts = {true, false},
     .symbol = {.spring = CylinderSpring::RodSide, .exhaustPort = 2}},
    {.code = cylinderkind::SpringExtend,
     .advancePort = 2,
     .linePorts = {false, true},
     .symbol = {.spring = CylinderSpring::CapSide, .exhaustPort = 1}},
    {.code = cylinderkind::DoubleActing,
     .advancePort = 1,
     .returnPort = 2,
     .portDots = {true, true}},
    {.code = cylinderkind::DoubleRod,
     .advancePort = 1,
     .returnPort = 2,
     .symbol = {.secondRod = true}},
    {.code = cylinderkind::Cushioned,
     .advancePort = 1,
     .returnPort = 2,
     .symbol = {.cushioned = true}},
    {.code = cylinderkind::CushionedDoubleRod,
     .advancePort = 1,
     .returnPort = 2,
     .symbol = {.secondRod = true, .cushioned = true}},
}};

// Any other kind a file may hold: drawn as its body alone, never moved.
inline constexpr CylinderKindInfo OtherCylinderKind{.code = 0xFF, .symbol = {.drawn = false}};

constexpr const CylinderKindInfo& CylinderKindOf(std::uint8_t code) {
  for (const CylinderKindInfo& k : CylinderKinds)
    if (k.code == code) return k;
  return OtherCylinderKind;
}

// Whether a power line may end on the chamber port (1 or 2) of a cylinder of this kind.
constexpr bool CylinderPortOffered(std::uint8_t kind, int port) {
  return port >= 1 && port <= 2 &&
         CylinderKindOf(kind).linePorts[static_cast<std::size_t>(port - 1)];
}

}  // namespace vorn
