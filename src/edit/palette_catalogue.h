// The catalogue of sample components that "Nouveau Composant" offers: where
// each sample sits, which tables have room for it, and how the palette is
// put on the drawing.
#pragma once

#include <array>
#include <cstddef>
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
inline constexpr std::array<CylinderSample, 2> Cylinders{{
    {cylinderkind::SpringReturn, 10, 30},
    {cylinderkind::DoubleActing, 10, 95},
}};

inline constexpr std::array<ValveSample, 14> Valves{{
    {valvetype::ThreeTwo, actuatorkind::PushButton, actuatorkind::Detent, 270, 225},
    {valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 608, 225},
    {valvetype::ThreeTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 430, 225},
    {valvetype::FourTwo, actuatorkind::PushButton, actuatorkind::Detent, 270, 280},
    {valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 608, 280},
    {valvetype::FourTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 430, 280},
    {valvetype::FiveTwo, actuatorkind::PushButton, actuatorkind::Detent, 270, 335},
    {valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::Spring, 608, 335},
    {valvetype::FiveTwo, actuatorkind::LeftPilot, actuatorkind::RightPilot, 430, 335},
    {valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Detent, 270, 170},
    {valvetype::TwoTwoOpen, actuatorkind::PushButton, actuatorkind::Detent, 430, 170},
    {valvetype::TwoTwoClosed, actuatorkind::PushButton, actuatorkind::Spring, 608, 170},
    {valvetype::FourThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 608, 30},
    {valvetype::FiveThree, actuatorkind::LeftPilot, actuatorkind::RightPilot, 608, 85},
}};

// The kinds of control element the palette offers, in the order of their
// descriptors.
inline constexpr std::size_t ControlElementSampleCount = [] {
  std::size_t n = 0;
  for (const ElementKindInfo& k : ElementKinds) n += k.sample ? 1 : 0;
  return n;
}();
inline constexpr std::array<ControlElementSample, ControlElementSampleCount> ControlElements = [] {
  std::array<ControlElementSample, ControlElementSampleCount> samples{};
  std::size_t n = 0;
  for (const ElementKindInfo& k : ElementKinds)
    if (k.sample) samples[n++] = {k.code, k.sample->x, k.sample->y};
  return samples;
}();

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

// Whether the group of pick kind `kind` still fits behind the circuit's own
// records.
bool OffersGroup(const Circuit& c, std::uint8_t kind);

// Appends sample `item` of the group of pick kind `kind` with its origin at
// (x, y), looking as it does on the palette.
void AppendSample(Circuit& c, std::uint8_t kind, int item, float x, float y);
// Draws the records above the pick floors as the palette draws its samples.
void DrawSamples(const Circuit& c, DrawState& d);

// Appends every group that fits behind the pick floors and draws the whole
// palette: samples, captions and hints. The floors must already hold the
// circuit's counts and the text table must be hidden.
void ShowPalette(Circuit& c, DrawState& d);

}  // namespace vorn::palette
