#include "edit/erase.h"

#include <algorithm>

#include "edit/pick.h"
#include "model/table_info.h"
#include "render/redraw.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

constexpr Rgb EraseColour = 0x008080;
constexpr const char* ErasePrompt = "<Effacer>   Bouton droit = Retour";

// Shifts the records behind index down by one, so the table stays dense; each
// record's name and settings move with it, and the slot it leaves is cleared.
template <class Table>
void CloseUp(Table& t, int index) {
  if (index < 1 || index > t.count) return;
  for (int i = index + 1; i <= t.count; ++i) {
    t[i - 1] = t[i];
    if constexpr (Table::hasExtras) t.Extra(i - 1) = t.Extra(i);
  }
  if constexpr (Table::hasExtras) t.Extra(t.count) = {};
  --t.count;
}

// Removes the lines with an end on the erased record and renumbers the ends
// on the records that move down to close the gap.
template <class LineTable>
void FixUpLines(LineTable& lines, std::uint8_t kind, std::int16_t index) {
  int j = 1;
  while (j <= lines.count) {
    CircuitLine& line = lines[j];
    bool attached = false;
    for (int e = 1; e <= 2; ++e) {
      LineEnd& end = line.ends[e];
      if (end.kind != kind) continue;
      if (end.index == index) attached = true;
      if (end.index > index) --end.index;
    }
    // The next line moves into place j and is examined next.
    if (attached)
      CloseUp(lines, j);
    else
      ++j;
  }
}

// Every new valve appends two actuators, so the actuators of an erased valve
// go too; otherwise creating and erasing valves would fill the table. An
// actuator that another valve still names (possible only in a hand-made
// file) stays, so that no valve is left naming a missing record.
void RemoveActuator(Circuit& c, std::int16_t index) {
  auto& valves = c.valve;
  for (int v = 1; v <= valves.count; ++v)
    if (valves[v].leftActuator == index || valves[v].rightActuator == index) return;
  CloseUp(c.valveActuator, index);
  for (int v = 1; v <= valves.count; ++v) {
    if (valves[v].leftActuator > index) --valves[v].leftActuator;
    if (valves[v].rightActuator > index) --valves[v].rightActuator;
  }
}

void RemoveValve(Circuit& c, std::int16_t index) {
  if (index < 1 || index > c.valve.count) return;
  const std::int16_t left = c.valve[index].leftActuator;
  const std::int16_t right = c.valve[index].rightActuator;
  CloseUp(c.valve, index);
  // The higher index first, so the lower one still names the same record.
  RemoveActuator(c, std::max(left, right));
  if (left != right) RemoveActuator(c, std::min(left, right));
}

}  // namespace

void EraseComponent(Circuit& c, std::uint8_t kind, std::int16_t index) {
  // A valve fixes up both line tables, power first.
  if (PowerLinesReach(kind)) FixUpLines(c.powerLine, kind, index);
  if (ControlLinesReach(kind)) FixUpLines(c.controlLine, kind, index);

  if (kind == pick::Valve) {
    RemoveValve(c, index);
    return;
  }
  VisitTable(c, kind, [&](auto& table) { CloseUp(table, index); });
}

void EraseComponents(Workspace& ws) {
  for (;;) {
    ws.host->ShowStatus(EraseColour, ErasePrompt);
    const PickResult picked = PickComponent(ws, pickmode::Erase, EraseColour);
    if (picked.kind == pick::None) return;
    EraseComponent(ws.circuit, picked.kind, picked.index);
    // Each erasure can be undone on its own.
    CompleteChange(ws, ChangeKind::Erase);
    // The markers of the next pick must show the tables as they are now.
    Redraw(ws.circuit, ws.draw, false);
  }
}

}  // namespace vorn
