#include "edit/palette.h"

#include <optional>
#include <string>

#include "edit/outline_drag.h"
#include "edit/palette_catalogue.h"
#include "edit/pick.h"
#include "model/constructors.h"
#include "model/cylinder_geometry.h"
#include "model/table_info.h"
#include "render/primitives.h"
#include "render/redraw.h"

namespace vorn {

namespace {

constexpr float PaletteZoom = StartZoom;
constexpr Rgb PaletteMarkerColour = Blue;
constexpr Rgb UnreachableSwitchColour = Red;

// The floors keep the circuit's own records out of reach while the palette's
// samples, appended behind them, are shown.
void RaisePickFloors(Circuit& c) {
  c.ForEachTable([&](const auto& table) {
    if (InfoOf(table).hasPickFloor) c.pickFloor[TableId<decltype(table)>] = table.count;
  });
}

// Drops every sample: they lie above the restored counts.
void DropPalette(Circuit& c, std::int16_t textCount) {
  c.ForEachTable([&](auto& table) {
    if (InfoOf(table).hasPickFloor) table.count = c.pickFloor[TableId<decltype(table)>];
  });
  c.textLabel.count = textCount;
  ClearPickFloors(c);
}

// The palette on the drawing: its samples stand behind the circuit's own
// records, out of reach of the pick, with the texts hidden and the palette's
// zoom. Drop puts the counts, the floors and the zoom back; the scope does it
// in any case when it ends, so that a failure while the palette is shown
// cannot leave a sample in the circuit, where a save would write it.
class PaletteScope {
 public:
  PaletteScope(Circuit& c, DrawState& d)
      : c_(c), d_(d), zoom_(d.ZoomFactor), texts_(c.textLabel.count) {
    d.ZoomFactor = PaletteZoom;
    RaisePickFloors(c);
    c.textLabel.count = 0;
  }
  ~PaletteScope() { Drop(); }
  PaletteScope(const PaletteScope&) = delete;
  PaletteScope& operator=(const PaletteScope&) = delete;

  void Drop() {
    if (dropped_) return;
    dropped_ = true;
    DropPalette(c_, texts_);
    d_.ZoomFactor = zoom_;
  }

 private:
  Circuit& c_;
  DrawState& d_;
  const float zoom_;
  const std::int16_t texts_;
  bool dropped_ = false;
};

// What the user picked on the palette: its kind and its number in its group.
struct PickedSample {
  std::uint8_t kind;
  int item;
};

// The floor of the table a pick kind names.
std::optional<std::int16_t> FloorOf(const PickFloors& f, std::uint8_t kind) {
  const std::optional<int> t = TableOfKind(kind);
  if (!t) return std::nullopt;
  return f[static_cast<std::size_t>(*t)];
}

// The sample with the given item number in its group, or nullptr.
template <class Group>
const typename Group::value_type* Sample(const Group& group, int item) {
  if (item < 1 || item > static_cast<int>(group.size())) return nullptr;
  return &group[static_cast<std::size_t>(item - 1)];
}

std::uint8_t OutlineFor(const PickedSample& s) {
  if (s.kind != pick::ControlElement) return s.kind;
  const palette::ControlElementSample* e = Sample(palette::ControlElements, s.item);
  return e ? ElementKindOf(e->kind).outline : s.kind;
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

// A limit switch out of every rod end's reach is shown in red and named in a
// warning, but placed all the same.
void PlaceControlElement(Workspace& ws, std::uint8_t kind, float x, float y) {
  Circuit& c = ws.circuit;
  AddControlElement(c, kind, 1, x, y);
  if (!ElementKindOf(kind).sensed || SwitchReachableByCylinder(c, x, y)) return;
  DrawControlElement(c, ws.draw, c.controlElement.count, UnreachableSwitchColour, true);
  ws.host->MessageBox(UnreachableSwitchWarning, UnreachableSwitchCaption, MessageIcon::Exclamation);
}

void PlaceSequencer(Workspace& ws, float x, float y) {
  const std::uint8_t steps = AskStepCount(*ws.host);
  AddSequencer(ws.circuit, steps, x, y);
  ws.host->MessageBox(SequencerWarning, "Vorn", MessageIcon::Information);
}

// Creates a copy of sample `item` of a table's group with its origin at
// (x, y). The palette offers nothing from the other tables.
void Place(Workspace&, const auto&, int, float, float) {}
void Place(Workspace& ws, decltype(Circuit::cylinder)&, int item, float x, float y) {
  if (const auto* s = Sample(palette::Cylinders, item)) AddCylinder(ws.circuit, s->kind, x, y);
}
void Place(Workspace& ws, decltype(Circuit::valve)&, int item, float x, float y) {
  if (const auto* s = Sample(palette::Valves, item))
    AddValve(ws.circuit, s->valveType, s->leftKind, s->rightKind, x, y, 1);
}
void Place(Workspace& ws, decltype(Circuit::controlElement)&, int item, float x, float y) {
  if (const auto* s = Sample(palette::ControlElements, item))
    PlaceControlElement(ws, s->kind, x, y);
}
void Place(Workspace& ws, decltype(Circuit::powerSource)&, int item, float x, float y) {
  if (item == 1) AddPowerSource(ws.circuit, x, y);
}
void Place(Workspace& ws, decltype(Circuit::controlSource)&, int item, float x, float y) {
  if (item == 1) AddControlSource(ws.circuit, x, y);
}
void Place(Workspace& ws, decltype(Circuit::powerJunction)&, int item, float x, float y) {
  if (item == 1) AddPowerJunction(ws.circuit, x, y);
}
void Place(Workspace& ws, decltype(Circuit::controlJunction)&, int item, float x, float y) {
  if (item == 1) AddControlJunction(ws.circuit, x, y);
}
void Place(Workspace& ws, decltype(Circuit::memory)&, int item, float x, float y) {
  // A placed memory starts reset, although its sample shows it set.
  if (item == 1) AddMemory(ws.circuit, 1, x, y);
}
void Place(Workspace& ws, decltype(Circuit::sequencer)&, int item, float x, float y) {
  if (item == 1) PlaceSequencer(ws, x, y);
}

void CreateComponent(Workspace& ws, const PickedSample& s, float x, float y) {
  VisitTable(ws.circuit, s.kind, [&](auto& table) { Place(ws, table, s.item, x, y); });
}

// Shows the palette and returns what the user picked on it, or nothing when
// the pick was cancelled. Everything the palette changed is put back first.
std::optional<PickedSample> ChooseSample(Workspace& ws) {
  Circuit& c = ws.circuit;
  DrawState& d = ws.draw;
  PaletteScope shown(c, d);
  ClearDrawing(d);
  SetDrawColor(d, Black);
  ws.host->ShowStatus(PaletteStatusColour, PaletteChoosePrompt);
  palette::ShowPalette(c, d);

  const PickResult picked = PickComponent(ws, pickmode::Erase, PaletteMarkerColour);
  const std::optional<std::int16_t> floor = FloorOf(c.pickFloor, picked.kind);

  shown.Drop();
  ClearDrawing(d);

  if (picked.kind == pick::None) return std::nullopt;
  return PickedSample{picked.kind, floor ? picked.index - *floor : 0};
}

}  // namespace

bool SwitchReachableByCylinder(const Circuit& c, float x, float y) {
  for (int i = 1; i <= c.cylinder.count; ++i)
    if (RollerAlongStroke(c.cylinder[i].x, c.cylinder[i].y, x, y)) return true;
  return false;
}

void NewComponent(Workspace& ws) {
  const std::optional<PickedSample> picked = ChooseSample(ws);
  Redraw(ws.circuit, ws.draw, false);
  if (!picked) {
    ws.host->ShowStatus(White, "Vorn");
    return;
  }
  PlaceSample(ws, picked->kind, picked->item);
}

void PlaceSample(Workspace& ws, std::uint8_t kind, int item) {
  const PickedSample picked{kind, item};
  ws.host->ShowStatus(PaletteStatusColour, PalettePlacePrompt);
  const DragResult at = DragOutline(ws, OutlineFor(picked));
  if (at.kind == outline::Cancelled) return;
  CreateComponent(ws, picked, static_cast<float>(at.x), static_cast<float>(at.y));
}

}  // namespace vorn
