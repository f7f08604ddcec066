#include "edit/palette.h"

#include <cmath>
#include <optional>
#include <string>

#include "edit/outline_drag.h"
#include "edit/palette_catalogue.h"
#include "edit/pick.h"
#include "model/constructors.h"
#include "render/primitives.h"
#include "render/redraw.h"

namespace vorn {

namespace {

constexpr float PaletteZoom = 1.1f;
constexpr Rgb PaletteMarkerColour = 0xFF0000;
constexpr Rgb UnreachableSwitchColour = Red;

// The floors keep the circuit's own records out of reach while the palette's
// samples, appended behind them, are shown.
void RaisePickFloors(Circuit& c) {
  PickFloors& f = c.pickFloor;
  f.cylinder = c.cylinder.count;
  f.valve = c.valve.count;
  f.valveActuator = c.valveActuator.count;
  f.controlElement = c.controlElement.count;
  f.powerSource = c.powerSource.count;
  f.controlSource = c.controlSource.count;
  f.powerJunction = c.powerJunction.count;
  f.controlJunction = c.controlJunction.count;
  f.powerLine = c.powerLine.count;
  f.controlLine = c.controlLine.count;
  f.memory = c.memory.count;
  f.sequencer = c.sequencer.count;
}

// Drops every sample: they lie above the restored counts.
void DropPalette(Circuit& c, std::int16_t textCount) {
  const PickFloors& f = c.pickFloor;
  c.cylinder.count = f.cylinder;
  c.valve.count = f.valve;
  c.valveActuator.count = f.valveActuator;
  c.controlElement.count = f.controlElement;
  c.powerSource.count = f.powerSource;
  c.controlSource.count = f.controlSource;
  c.powerJunction.count = f.powerJunction;
  c.controlJunction.count = f.controlJunction;
  c.powerLine.count = f.powerLine;
  c.controlLine.count = f.controlLine;
  c.memory.count = f.memory;
  c.sequencer.count = f.sequencer;
  c.textLabel.count = textCount;
  ClearPickFloors(c);
}

// What the user picked on the palette: its kind and its number in its group.
struct PickedSample {
  std::uint8_t kind;
  int item;
};

// The floor of the table a pick kind names; the palette offers no other kinds.
std::optional<std::int16_t> FloorOf(const PickFloors& f, std::uint8_t kind) {
  switch (kind) {
    case pick::Cylinder:
      return f.cylinder;
    case pick::Valve:
      return f.valve;
    case pick::PowerSource:
      return f.powerSource;
    case pick::ControlSource:
      return f.controlSource;
    case pick::ControlElement:
      return f.controlElement;
    case pick::PowerJunction:
      return f.powerJunction;
    case pick::ControlJunction:
      return f.controlJunction;
    case pick::Memory:
      return f.memory;
    case pick::Sequencer:
      return f.sequencer;
    default:
      return std::nullopt;
  }
}

std::uint8_t OutlineFor(const PickedSample& s) {
  const bool logicCell = s.kind == pick::ControlElement && s.item >= 4 && s.item <= 6;
  return logicCell ? outline::LogicCell : s.kind;
}

// Asks until the answer is a single digit from 2 to 8; a cancelled box keeps
// the text it showed, so the question simply comes back.
std::uint8_t AskStepCount(Host& host) {
  std::string text = "9";
  while (text.size() != 1 || text[0] < '2' || text[0] > '8') {
    std::optional<std::string> answer = host.AskText("Vorn", StepCountPrompt, text);
    if (answer) text = std::move(*answer);
  }
  return static_cast<std::uint8_t>(text[0] - '0');
}

void PlaceRollerSwitch(Workspace& ws, float x, float y) {
  Circuit& c = ws.circuit;
  AddControlElement(c, palette::ControlElements[palette::RollerSwitchItem - 1].kind, 1, x, y);
  if (SwitchReachableByCylinder(c, x, y)) return;
  DrawControlElement(c, ws.draw, c.controlElement.count, UnreachableSwitchColour, true);
  ws.host->MessageBox(UnreachableSwitchWarning, UnreachableSwitchCaption, MessageIcon::Exclamation);
}

void PlaceSequencer(Workspace& ws, float x, float y) {
  const std::uint8_t steps = AskStepCount(*ws.host);
  AddSequencer(ws.circuit, steps, x, y);
  ws.host->MessageBox(SequencerWarning, "Vorn", MessageIcon::Information);
}

// Creates a copy of the picked sample with its origin at (x, y).
void CreateComponent(Workspace& ws, const PickedSample& s, float x, float y) {
  Circuit& c = ws.circuit;
  const auto inGroup = [&](std::size_t size) {
    return s.item >= 1 && s.item <= static_cast<int>(size);
  };
  const auto sample = [&](const auto& group) -> const auto& {
    return group[static_cast<std::size_t>(s.item - 1)];
  };
  switch (s.kind) {
    case pick::Cylinder:
      if (inGroup(palette::Cylinders.size())) AddCylinder(c, sample(palette::Cylinders).kind, x, y);
      break;
    case pick::Valve:
      if (inGroup(palette::Valves.size())) {
        const palette::ValveSample& v = sample(palette::Valves);
        AddValve(c, v.valveType, v.leftKind, v.rightKind, x, y, 1);
      }
      break;
    case pick::ControlElement:
      if (s.item == palette::RollerSwitchItem)
        PlaceRollerSwitch(ws, x, y);
      else if (inGroup(palette::ControlElements.size()))
        AddControlElement(c, sample(palette::ControlElements).kind, 1, x, y);
      break;
    case pick::PowerSource:
      if (s.item == 1) AddPowerSource(c, x, y);
      break;
    case pick::ControlSource:
      if (s.item == 1) AddControlSource(c, x, y);
      break;
    case pick::PowerJunction:
      if (s.item == 1) AddPowerJunction(c, x, y);
      break;
    case pick::ControlJunction:
      if (s.item == 1) AddControlJunction(c, x, y);
      break;
    case pick::Memory:
      // A placed memory starts reset, although its sample shows it set.
      if (s.item == 1) AddMemory(c, 1, x, y);
      break;
    case pick::Sequencer:
      if (s.item == 1) PlaceSequencer(ws, x, y);
      break;
    default:
      break;
  }
}

// Shows the palette and returns what the user picked on it, or nothing when
// the pick was cancelled. Everything the palette changed is put back first.
std::optional<PickedSample> ChooseSample(Workspace& ws) {
  Circuit& c = ws.circuit;
  DrawState& d = ws.draw;
  const float savedZoom = d.ZoomFactor;
  d.ZoomFactor = PaletteZoom;
  ClearDrawing(d);
  SetDrawColor(d, Black);
  ws.host->ShowStatus(PaletteStatusColour, PaletteChoosePrompt);

  RaisePickFloors(c);
  const std::int16_t savedTexts = c.textLabel.count;
  c.textLabel.count = 0;
  palette::ShowPalette(c, d);

  const PickResult picked = PickComponent(ws, pickmode::Erase, PaletteMarkerColour);
  const std::optional<std::int16_t> floor = FloorOf(c.pickFloor, picked.kind);

  DropPalette(c, savedTexts);
  d.ZoomFactor = savedZoom;
  ClearDrawing(d);

  if (picked.kind == pick::None) return std::nullopt;
  return PickedSample{picked.kind, floor ? picked.index - *floor : 0};
}

}  // namespace

bool SwitchReachableByCylinder(const Circuit& c, float x, float y) {
  // The roller has to sit inside the reach of the rod end, a little below the
  // cylinder's axis; computed in extended precision like the drawing.
  using Ext = long double;
  const Ext X = x, Y = y;
  for (int i = 1; i <= c.cylinder.count; ++i) {
    const Ext cx = c.cylinder[i].x, cy = c.cylinder[i].y;
    if (cx + 156 + 31.2L - 13 < X && X < cx + 140.4L + 156 + 31.2L + 13 && Y > cy &&
        std::fabs(cy - Y) < 40)
      return true;
  }
  return false;
}

void NewComponent(Workspace& ws) {
  const std::optional<PickedSample> picked = ChooseSample(ws);
  Redraw(ws.circuit, ws.draw, false);
  if (!picked) {
    ws.host->ShowStatus(White, "Vorn");
    return;
  }
  ws.host->ShowStatus(PaletteStatusColour, PalettePlacePrompt);

  const DragResult at = DragOutline(ws, OutlineFor(*picked));
  if (at.kind == outline::Cancelled) return;
  CreateComponent(ws, *picked, static_cast<float>(at.x), static_cast<float>(at.y));
}

}  // namespace vorn
