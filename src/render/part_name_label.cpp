#include "render/part_name_label.h"

#include <algorithm>
#include <string_view>

#include "model/element_kinds.h"
#include "model/part_names.h"
#include "model/rounding.h"
#include "render/pixel_rounding.h"
#include "render/primitives.h"

namespace vorn {

namespace {

// The small text of the drawing is 8 units high whatever the zoom; texts are
// placed by their top-left corner, so a name put to the left of a symbol or
// centred under it needs its width, which no surface measures: an average
// letter of the drawing's font is about this share of its height wide.
constexpr double NameHeight = 8;
constexpr double LetterWidth = 0.6 * NameHeight;
// The room left between a name and its symbol.
constexpr double Gap = 3;

struct Corner {
  double left;
  double top;
};

bool IsLogicCell(std::uint8_t kind) {
  return kind == elementkind::AndCell || kind == elementkind::OrCell ||
         kind == elementkind::InhibitCell;
}
bool IsTimer(std::uint8_t kind) {
  return kind == elementkind::OnDelayTimer || kind == elementkind::OffDelayTimer;
}

// Where the name of `width` units goes for record `index` of `table`.
Corner PlaceOf(const Circuit& c, int table, int index, double width) {
  // The bodies of cylinders and valves rise 20 units above their origins,
  // the blocks of a sequencer 21.6; a logic cell's and a memory's box start
  // at their origins.
  const double above = NameHeight + Gap;
  switch (table) {
    case table::Cylinder: {
      const Cylinder& r = c.cylinder[index];
      return {r.x, r.y - 20 - above};
    }
    case table::Valve: {
      const Valve& r = c.valve[index];
      // A flow control stands on its line: beside its frame, on the right.
      if (IsFlowControl(r.valveType)) return {r.x + 24 + Gap, r.y - NameHeight / 2};
      return {r.x, r.y - 20 - above};
    }
    case table::ValveActuator: {
      // Under the end of the valve's body it works, outwards: clear of the
      // ports, which leave the body's bottom between its ends.
      const ValveActuator& r = c.valveActuator[index];
      const bool left =
          std::any_of(c.valve.slot.begin() + 1, c.valve.slot.begin() + 1 + c.valve.count,
                      [index](const Valve& v) { return v.leftActuator == index; });
      return {left ? r.x - width : r.x, r.y + 18 + Gap};
    }
    case table::ControlElement: {
      const ControlElement& r = c.controlElement[index];
      // A cell's stubs are on both sides; a contact's ports are on the left
      // of its lower square, well below its head.
      if (IsLogicCell(r.kind)) return {r.x - 12.0, r.y - above};
      // Above a timer's frame, from its left end, clear of its output above
      // its cells.
      if (IsTimer(r.kind)) return {r.x - 73.0, r.y - 4 - above};
      return {r.x - 16.0 - width, r.y - 12.0};
    }
    case table::PowerSource:
      return {c.powerSource[index].x - width / 2, c.powerSource[index].y + 5 + Gap};
    case table::ControlSource:
      return {c.controlSource[index].x - width / 2, c.controlSource[index].y + 5 + Gap};
    case table::PowerJunction:
      return {c.powerJunction[index].x - width / 2, c.powerJunction[index].y + 1 + Gap};
    case table::ControlJunction:
      return {c.controlJunction[index].x - width / 2, c.controlJunction[index].y + 1 + Gap};
    case table::Memory: {
      const Memory& r = c.memory[index];
      return {r.x - 28.8, r.y - above};
    }
    case table::Sequencer: {
      // Over its left end, clear of the outputs that leave the steps' tops.
      const Sequencer& r = c.sequencer[index];
      return {r.x + 10.8 - width, r.y - 21.6 - above};
    }
    default:
      return {0, 0};
  }
}

}  // namespace

void DrawPartName(const Circuit& c, DrawState& d, int table, int index) {
  const std::string_view name = PartNameOf(c, table, index);
  if (name.empty()) return;
  const Corner at = PlaceOf(c, table, index, LetterWidth * static_cast<double>(name.size()));
  const int fontHeight = FontHeight(d);
  SetDrawColor(d, Black);
  SetFontHeight(d, ToPixel(static_cast<float>(NameHeight), d.ZoomFactor));
  DrawText(d, RoundToInt16(at.left), RoundToInt16(at.top), name);
  SetFontHeight(d, fontHeight);
}

}  // namespace vorn
