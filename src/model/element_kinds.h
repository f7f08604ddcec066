// Everything the program knows about a kind of control element that is not
// drawing or propagation, one row per kind: its code in ControlElement.kind,
// where its three points lie, how run mode treats it, the outline that
// follows the mouse while it is placed or moved, and its place on the
// palette. The drawer of each kind is a row of the render layer's table, its
// rule in the propagation a row of the simulation's, both found by the code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/outline_codes.h"

namespace vorn {

// ControlElement.kind. The program creates the push button, the roller and
// latching switches, the three logic cells and the two timers; a file may hold
// the other codes, which are contact elements drawn like a roller switch. The
// timers' codes stand far from the others, and a file holding one must also
// hold its delay (model/part_settings.h), so that a file with a stray code is
// never read as a timer.
namespace elementkind {
inline constexpr std::uint8_t PushButton = 0;
inline constexpr std::uint8_t HandContact2 = 2;
inline constexpr std::uint8_t RollerSwitch = 3;
inline constexpr std::uint8_t LatchingSwitch = 4;
inline constexpr std::uint8_t HandContact5 = 5;
inline constexpr std::uint8_t AndCell = 6;
inline constexpr std::uint8_t OrCell = 7;
inline constexpr std::uint8_t InhibitCell = 8;
inline constexpr std::uint8_t OnDelayTimer = 0x40;   // "Temporisation travail"
inline constexpr std::uint8_t OffDelayTimer = 0x41;  // "Temporisation repos"
}  // namespace elementkind

// A point of a control element, from its origin. The offsets are exact in
// double, so origin + offset is the sum the constructor has always made.
struct ElementPoint {
  double dx;
  double dy;
};
// Points 1 and 2 are the inputs (2 the supply of a contact), 3 the output.
using ElementPoints = std::array<ElementPoint, 3>;

// A contact element is a small upright 3/2 valve: its ports are under the
// lower square. A logic cell has one square with its stubs on both sides.
inline constexpr ElementPoints ContactPoints{{{-12, 30}, {-12, 42}, {12, 42}}};
inline constexpr ElementPoints LogicCellPoints{{{-18, 6}, {-18, 18}, {18, 18}}};
// A timer is a 3/2 valve on its side, piloted from the left through a
// throttle and a reservoir; the origin is the top middle of its two cells.
// Its signal input (point 1) ends the pilot line on the left, its supply (2)
// is under the cell at rest and its output (3) above it.
inline constexpr ElementPoints TimerPoints{{{-76, 12}, {6, 38}, {6, -8}}};

struct PalettePlace {
  float x;
  float y;
};

struct ElementKindInfo {
  std::uint8_t code;
  ElementPoints points = ContactPoints;
  bool springsBack = false;   // back at rest when each cycle of run mode starts
  bool sensed = false;        // a limit switch that a cylinder's rod end presses
  bool handOperated = false;  // marked for a click in run mode; a track of its own in the record
  bool clickToggles = true;   // a click in run mode toggles its position, whether marked or not
  std::uint8_t outline = outline::ControlElement;
  std::optional<PalettePlace> sample = std::nullopt;  // none: the palette does not offer it
};

// The palette offers the kinds with a sample in the order of this table.
inline constexpr std::array<ElementKindInfo, 10> ElementKinds{{
    {.code = elementkind::PushButton,
     .springsBack = true,
     .handOperated = true,
     .sample = PalettePlace{20, 450}},
    {.code = elementkind::LatchingSwitch, .handOperated = true, .sample = PalettePlace{70, 450}},
    {.code = elementkind::RollerSwitch,
     .springsBack = true,
     .sensed = true,
     .sample = PalettePlace{120, 450}},
    {.code = elementkind::AndCell,
     .points = LogicCellPoints,
     .outline = outline::LogicCell,
     .sample = PalettePlace{150, 160}},
    {.code = elementkind::OrCell,
     .points = LogicCellPoints,
     .outline = outline::LogicCell,
     .sample = PalettePlace{90, 160}},
    {.code = elementkind::InhibitCell,
     .points = LogicCellPoints,
     .outline = outline::LogicCell,
     .sample = PalettePlace{30, 160}},
    // Contacts a file may hold: marked for a click like the push button, but
    // nothing brings them back.
    {.code = elementkind::HandContact2, .handOperated = true},
    {.code = elementkind::HandContact5, .handOperated = true},
    // Timers: neither a click nor a rod works them, and the palette does not
    // offer them (the library does).
    {.code = elementkind::OnDelayTimer,
     .points = TimerPoints,
     .clickToggles = false,
     .outline = outline::Timer},
    {.code = elementkind::OffDelayTimer,
     .points = TimerPoints,
     .clickToggles = false,
     .outline = outline::Timer},
}};

// Any other code a file may hold: a contact that nothing works.
inline constexpr ElementKindInfo OtherContact{.code = 0xFF};

constexpr const ElementKindInfo& ElementKindOf(std::uint8_t code) {
  for (const ElementKindInfo& k : ElementKinds)
    if (k.code == code) return k;
  return OtherContact;
}

}  // namespace vorn
