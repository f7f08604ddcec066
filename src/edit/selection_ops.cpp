#include "edit/selection_ops.h"

#include <algorithm>
#include <type_traits>

#include "edit/erase.h"
#include "edit/move.h"
#include "model/table_info.h"
#include "render/surface.h"

namespace vorn {

namespace {

bool IsLine(std::uint8_t kind) {
  return kind == pick::PowerLine || kind == pick::ControlLine;
}

struct Box {
  float left;
  float top;
  float right;
  float bottom;
};

void Include(Box& b, float x, float y) {
  b.left = std::min(b.left, x);
  b.top = std::min(b.top, y);
  b.right = std::max(b.right, x);
  b.bottom = std::max(b.bottom, y);
}

template <class Record>
Box BoxOf(const Record& r) {
  Box b{r.x, r.y, r.x, r.y};
  if constexpr (HasPointArrays<Record>)
    for (int i = decltype(r.pointX)::first; i <= decltype(r.pointX)::last; ++i)
      Include(b, r.pointX[i], r.pointY[i]);
  return {b.left - PartMargin, b.top - PartMargin, b.right + PartMargin, b.bottom + PartMargin};
}

bool Inside(const Box& b, Band band) {
  return b.left >= std::min(band.x1, band.x2) && b.right <= std::max(band.x1, band.x2) &&
         b.top >= std::min(band.y1, band.y2) && b.bottom <= std::max(band.y1, band.y2);
}

template <class LineTable>
void AddLines(const LineTable& lines, std::uint8_t lineKind, Selection& s) {
  for (int i = 1; i <= lines.count; ++i) {
    const auto& ends = lines[i].ends;
    auto onSelected = [&](int e) {
      return ends[e].kind != pick::None && s.Contains({ends[e].kind, ends[e].index});
    };
    if (onSelected(1) && onSelected(2)) s.Add({lineKind, static_cast<std::int16_t>(i)});
  }
}

// Where record `index` of the kind's table is; nothing for a line or a
// missing record.
std::optional<std::pair<float, float>> OriginOf(const Circuit& c, SelectedPart p) {
  std::optional<std::pair<float, float>> at;
  VisitTable(c, p.kind, [&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    if constexpr (!std::is_same_v<Record, CircuitLine>)
      if (p.index >= 1 && p.index <= table.count) at = {{table[p.index].x, table[p.index].y}};
  });
  return at;
}

}  // namespace

std::optional<Band> PartBox(const Circuit& c, SelectedPart p) {
  std::optional<Band> box;
  VisitTable(c, p.kind, [&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    if constexpr (!std::is_same_v<Record, CircuitLine>)
      if (p.index >= 1 && p.index <= table.count) {
        const Box b = BoxOf(table[p.index]);
        box = Band{b.left, b.top, b.right, b.bottom};
      }
  });
  return box;
}

void AddLinesBetween(const Circuit& c, Selection& s) {
  AddLines(c.powerLine, pick::PowerLine, s);
  AddLines(c.controlLine, pick::ControlLine, s);
}

Selection PartsInBand(const Circuit& c, Band band) {
  Selection s;
  c.ForEachTable([&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table)>::RecordType;
    constexpr std::uint8_t kind = KindOf<decltype(table)>;
    if constexpr (!std::is_same_v<Record, CircuitLine>) {
      if (kind == pick::None) return;
      for (int i = c.pickFloor[TableId<decltype(table)>] + 1; i <= table.count; ++i)
        if (Inside(BoxOf(table[i]), band)) s.Add({kind, static_cast<std::int16_t>(i)});
    }
  });
  AddLinesBetween(c, s);
  return s;
}

void DeleteSelection(Circuit& c, const Selection& s) {
  std::vector<SelectedPart> order = s.parts;
  // Lines first: erasing a component renumbers the line tables. Within each
  // table, from the highest index down.
  std::sort(order.begin(), order.end(), [](SelectedPart a, SelectedPart b) {
    if (IsLine(a.kind) != IsLine(b.kind)) return IsLine(a.kind);
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.index > b.index;
  });
  for (SelectedPart p : order) EraseComponent(c, p.kind, p.index);
}

std::optional<std::string> MoveSelection(Circuit& c, const Selection& s, float dx, float dy) {
  for (SelectedPart p : s.parts) {
    const auto at = OriginOf(c, p);
    if (!at) continue;
    const float x = at->first + dx;
    const float y = at->second + dy;
    if (x < 0 || y < 0 || x > DrawingWidth || y > DrawingHeight)
      return "Déplacement impossible : un composant sortirait du dessin.";
  }
  for (SelectedPart p : s.parts) {
    const auto at = OriginOf(c, p);
    if (at) MovePart(c, p.kind, p.index, at->first + dx, at->second + dy);
  }
  return std::nullopt;
}

}  // namespace vorn
