#include "edit/palette_catalogue.h"

#include <span>
#include <string_view>

#include "model/constructors.h"
#include "model/table_info.h"
#include "render/primitives.h"
#include "render/redraw.h"

namespace vorn::palette {

namespace {

struct Caption {
  std::int16_t x, y;
  std::string_view text;  // Windows-1252
};

// The row captions and column titles of the valve group.
constexpr std::array<Caption, 8> ValveCaptions{{
    {750, 225, "3/2"},
    {750, 280, "4/2"},
    {750, 335, "5/2"},
    {750, 170, "2/2"},
    {750, 40, "4/3"},
    {750, 95, "5/3"},
    {380, 380, "bistables"},
    {640, 380, "monostables"},
}};

// The hints, in Windows-1252 (0xE9 is the e with an acute accent).
constexpr std::array<Caption, 3> Hints{{
    {200, 490, "Les carrefours doivent \xE9tre cr\xE9\xE9s AVANT les canaux les alimentant"},
    {150, 420,
     "Placer la roulette des capteurs de position DANS l'extr\xE9mit\xE9"
     " des tiges de v\xE9rins"},
    {10, 265,
     "Les m\xE9moires doivent \xE9tre aliment\xE9"
     "es"},
}};

void DrawCaptions(DrawState& d, std::span<const Caption> captions) {
  for (const Caption& c : captions) DrawText(d, c.x, c.y, c.text);
}

// Samples go in list order, each at the end of its table, so a record's index minus the pick floor
// is its item number: with 5 valves in the circuit, the third valve sample gets index 8 and item
// 3.
void AppendSamples(Circuit& c, DrawState& d) {
  if (OffersCylinders(c))
    for (const CylinderSample& s : Cylinders) AddCylinder(c, s.kind, s.x, s.y);
  if (OffersValves(c)) {
    for (const ValveSample& s : Valves)
      AddValve(c, s.valveType, s.leftKind, s.rightKind, s.x, s.y, 1);
    DrawCaptions(d, ValveCaptions);
  }
  if (OffersControlElements(c))
    for (const ControlElementSample& s : ControlElements) AddControlElement(c, s.kind, 1, s.x, s.y);
  if (OffersMemory(c)) AddMemory(c, 2, 50, 220);
  if (OffersSequencer(c)) {
    // The sample has three steps; a sequencer placed from it gets its count from the user.
    AddSequencer(c, 3, 20, 330);
    c.sequencer[c.sequencer.count].currentStep = 1;
    DrawStepIndicators(c, d, c.sequencer.count);
  }
  if (OffersPowerSource(c)) AddPowerSource(c, 640, 460);
  if (OffersControlSource(c)) AddControlSource(c, 640, 500);
  if (OffersPowerJunction(c)) AddPowerJunction(c, 680, 460);
  if (OffersControlJunction(c)) AddControlJunction(c, 680, 500);
}

}  // namespace

// The circuit's own records stay hidden below the floors.
void DrawSamples(const Circuit& c, DrawState& d) {
  // Records count from 1, so the first sample is at floor + 1. A group that was not offered has
  // its count equal to its floor and draws nothing.
  const auto above = [&](const auto& table, auto draw) {
    for (int i = c.pickFloor[TableId<decltype(table)>] + 1; i <= table.count; ++i) draw(i);
  };
  above(c.cylinder, [&](int i) { DrawCylinder(c, d, i, Black, true); });
  above(c.valve, [&](int i) { DrawValve(c, d, i, Black, true); });
  above(c.controlElement, [&](int i) { DrawControlElement(c, d, i, Black, true); });
  above(c.powerSource, [&](int i) { DrawPowerSource(c, d, i, Red, false); });
  above(c.controlSource, [&](int i) { DrawControlSource(c, d, i, Magenta, false); });
  above(c.controlJunction, [&](int i) { DrawControlJunction(c, d, i, false); });
  above(c.powerJunction, [&](int i) { DrawPowerJunction(c, d, i, false); });
  above(c.memory, [&](int i) { DrawMemory(c, d, i, MemoryColour, true); });
  above(c.sequencer, [&](int i) { DrawSequencer(c, d, i, true); });
}

bool OffersGroup(const Circuit& c, std::uint8_t kind) {
  switch (kind) {
    case pick::Cylinder:
      return OffersCylinders(c);
    case pick::Valve:
      return OffersValves(c);
    case pick::ControlElement:
      return OffersControlElements(c);
    case pick::Memory:
      return OffersMemory(c);
    case pick::Sequencer:
      return OffersSequencer(c);
    case pick::PowerSource:
      return OffersPowerSource(c);
    case pick::ControlSource:
      return OffersControlSource(c);
    case pick::PowerJunction:
      return OffersPowerJunction(c);
    case pick::ControlJunction:
      return OffersControlJunction(c);
    default:
      return false;
  }
}

void AppendSample(Circuit& c, std::uint8_t kind, int item, float x, float y) {
  const auto at = [item](const auto& group) {
    return item >= 1 && item <= static_cast<int>(group.size())
               ? &group[static_cast<std::size_t>(item - 1)]
               : nullptr;
  };
  switch (kind) {
    case pick::Cylinder:
      if (const auto* s = at(Cylinders)) AddCylinder(c, s->kind, x, y);
      return;
    case pick::Valve:
      if (const auto* s = at(Valves)) AddValve(c, s->valveType, s->leftKind, s->rightKind, x, y, 1);
      return;
    case pick::ControlElement:
      if (const auto* s = at(ControlElements)) AddControlElement(c, s->kind, 1, x, y);
      return;
    case pick::Memory:
      AddMemory(c, 2, x, y);
      return;
    case pick::Sequencer:
      AddSequencer(c, 3, x, y);
      c.sequencer[c.sequencer.count].currentStep = 1;
      return;
    case pick::PowerSource:
      AddPowerSource(c, x, y);
      return;
    case pick::ControlSource:
      AddControlSource(c, x, y);
      return;
    case pick::PowerJunction:
      AddPowerJunction(c, x, y);
      return;
    case pick::ControlJunction:
      AddControlJunction(c, x, y);
      return;
    default:
      return;
  }
}

bool OffersCylinders(const Circuit& c) {
  return c.cylinder.count < limit::Cylinders;
}

// Room for valve records alone is not enough: the 14 samples and the valve placed afterwards need
// 2 * 15 = 30 actuator records, so with 29 free the whole group is left out.
bool OffersValves(const Circuit& c) {
  const int freeActuators = c.valveActuator.capacity - c.valveActuator.count;
  return c.valve.count <= limit::ValvesAtMost && freeActuators >= ValveActuatorsNeeded;
}

bool OffersControlElements(const Circuit& c) {
  return c.controlElement.count < limit::ControlElements;
}
bool OffersMemory(const Circuit& c) {
  return c.memory.count < limit::Memories;
}
bool OffersSequencer(const Circuit& c) {
  return c.sequencer.count < limit::Sequencers;
}
// The bound is inclusive, unlike that of the memories: a count equal to SourcesAtMost still gets
// the sample. The three checks below use the same bound.
bool OffersPowerSource(const Circuit& c) {
  return c.powerSource.count <= limit::SourcesAtMost;
}
bool OffersControlSource(const Circuit& c) {
  return c.controlSource.count <= limit::SourcesAtMost;
}
bool OffersPowerJunction(const Circuit& c) {
  return c.powerJunction.count <= limit::SourcesAtMost;
}
bool OffersControlJunction(const Circuit& c) {
  return c.controlJunction.count <= limit::SourcesAtMost;
}

void ShowPalette(Circuit& c, DrawState& d) {
  AppendSamples(c, d);
  DrawSamples(c, d);
  SetDrawColor(d, Red);
  DrawText(d, 635, 470, "Puissance");
  SetDrawColor(d, Magenta);
  DrawText(d, 635, 510, "Commande");
  // Back to black, or the hints would take the magenta of the word above.
  SetDrawColor(d, Black);
  DrawCaptions(d, Hints);
}

}  // namespace vorn::palette
