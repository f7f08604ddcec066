// The catalogue of sample components that "Nouveau Composant" offers: where
// each sample sits, which tables have room for it, and how the palette is
// put on the drawing.
#pragma once

#include <array>
#include <cstdint>

#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn::palette {

struct CylinderSample {
  std::uint8_t kind;
  float x, y;
};

struct ValveSample {
  std::uint8_t valveType;
  std::uint8_t leftKind;
  std::uint8_t rightKind;
  float x, y;
};

struct ControlElementSample {
  std::uint8_t kind;
  float x, y;
};

// The samples of each group, in the order they are appended: the position of a
// sample in its list is its item number minus one.
inline constexpr std::array<CylinderSample, 2> Cylinders{{{1, 10, 30}, {3, 10, 95}}};

inline constexpr std::array<ValveSample, 14> Valves{{
    {0, 0, 6, 270, 225},  // 3/2
    {0, 4, 2, 608, 225},
    {0, 4, 5, 430, 225},
    {1, 0, 6, 270, 280},  // 4/2
    {1, 4, 2, 608, 280},
    {1, 4, 5, 430, 280},
    {2, 0, 6, 270, 335},  // 5/2
    {2, 4, 2, 608, 335},
    {2, 4, 5, 430, 335},
    {3, 0, 6, 270, 170},  // 2/2
    {4, 0, 6, 430, 170},
    {3, 0, 2, 608, 170},
    {5, 4, 5, 608, 30},  // 4/3
    {6, 4, 5, 608, 85},  // 5/3
}};

inline constexpr std::uint8_t RollerSwitchItem = 3;
inline constexpr std::array<ControlElementSample, 6> ControlElements{{
    {0, 20, 450},   // push button
    {4, 70, 450},   // latching switch
    {3, 120, 450},  // roller limit switch
    {6, 150, 160},  // AND cell
    {7, 90, 160},   // OR cell
    {8, 30, 160},   // inhibit cell
}};

// Every valve takes two actuator records, and nothing else keeps that table in
// bounds: the samples need theirs, and the valve placed afterwards two more.
inline constexpr int ValveActuatorsNeeded = 2 * (static_cast<int>(Valves.size()) + 1);

// Which groups still fit behind the circuit's own records.
bool OffersCylinders(const Circuit& c);
bool OffersValves(const Circuit& c);
bool OffersControlElements(const Circuit& c);
bool OffersMemory(const Circuit& c);
bool OffersSequencer(const Circuit& c);
bool OffersPowerSource(const Circuit& c);
bool OffersControlSource(const Circuit& c);
bool OffersPowerJunction(const Circuit& c);
bool OffersControlJunction(const Circuit& c);

// Appends every group that fits behind the pick floors and draws the whole
// palette: samples, captions and hints. The floors must already hold the
// circuit's counts and the text table must be hidden.
void ShowPalette(Circuit& c, DrawState& d);

}  // namespace vorn::palette
