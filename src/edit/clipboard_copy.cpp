#include "edit/clipboard_copy.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/part_names.h"
#include "model/table_info.h"

namespace vorn {
namespace {

// For each table by file index, the new index of each old one (0: not copied).
using Renumbering = std::array<std::vector<std::int16_t>, TableCount>;

// Calls f(coordinate) for every coordinate a record holds.
template <class Record, class F>
void EachCoordinate(Record& r, F&& f) {
  using Plain = std::remove_const_t<Record>;
  f(r.x);
  f(r.y);
  if constexpr (std::is_same_v<Plain, CircuitLine>) {
    const int n = std::clamp<int>(r.vertexCount, 0, MaxVertices);
    for (int i = 1; i <= n; ++i) f(r.vertexX[i]), f(r.vertexY[i]);
  } else if constexpr (HasPointArrays<Plain>) {
    using Points = decltype(r.pointX);
    for (int i = std::remove_cvref_t<Points>::first; i <= std::remove_cvref_t<Points>::last; ++i)
      f(r.pointX[i]), f(r.pointY[i]);
  }
}

// The table of `c` of the same type as `like` (each table has a type of its own).
template <class C, class T>
auto& MatchingTable(C& c, const T&) {
  using Wanted = std::remove_cvref_t<T>;
  std::conditional_t<std::is_const_v<C>, const Wanted*, Wanted*> found = nullptr;
  c.ForEachTable([&](auto& table) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(table)>, Wanted>) found = &table;
  });
  return *found;
}

// The most records a table may hold after a paste: what its appending
// command allows, or its capacity for the actuators, which come with valves.
constexpr std::array<int, TableCount> MostAfterPaste{
    limit::Cylinders,         limit::ValvesAtMost + 1,  Circuit{}.valveActuator.capacity,
    limit::PowerLines,        limit::ControlLines,      limit::SourcesAtMost + 1,
    limit::ControlElements,   limit::SourcesAtMost + 1, limit::SourcesAtMost + 1,
    limit::SourcesAtMost + 1, limit::Memories,          limit::Sequencers,
    limit::TextLabels};

template <class T>
void ClearRunState(T& table, int i) {
  if constexpr (requires { table.Extra(i).run; }) table.Extra(i).run = {};
}

// Copies record i of `from` to the end of `to` with its extras.
template <class T>
int AppendCopy(T& to, const T& from, int i) {
  to.Append() = from[i];
  if constexpr (T::hasExtras) {
    to.Extra(to.count) = from.Extra(i);
    ClearRunState(to, to.count);
  }
  return to.count;
}

bool LineEndCopied(const LineEnd& end, const Renumbering& renumbering) {
  const std::optional<int> t = TableOfKind(end.kind);
  if (!t) return false;
  const auto& map = renumbering[static_cast<std::size_t>(*t)];
  return end.index >= 1 && static_cast<std::size_t>(end.index) < map.size() &&
         map[static_cast<std::size_t>(end.index)] != 0;
}

void Renumber(LineEnd& end, const Renumbering& renumbering) {
  const std::optional<int> t = TableOfKind(end.kind);
  if (!t) return;
  end.index = renumbering[static_cast<std::size_t>(*t)][static_cast<std::size_t>(end.index)];
}

// Appends the valve `from[i]` and its actuators, renumbered to `to`.
void AppendValve(Circuit& to, const Circuit& from, int i) {
  const int v = AppendCopy(to.valve, from.valve, i);
  Valve& valve = to.valve[v];
  for (std::int16_t* actuator : {&valve.leftActuator, &valve.rightActuator}) {
    if (*actuator >= 1 && *actuator <= from.valveActuator.count) {
      *actuator =
          static_cast<std::int16_t>(AppendCopy(to.valveActuator, from.valveActuator, *actuator));
    } else {
      *actuator = 0;
    }
  }
}

std::string_view StoredName(const PartName& name) {
  std::size_t n = 0;
  while (n < name.chars.size() && name.chars[n] != 0) ++n;
  return {reinterpret_cast<const char*>(name.chars.data()), n};
}

bool NameTaken(const Circuit& c, std::string_view name) {
  bool taken = false;
  c.ForEachTable([&](const auto& table) {
    if constexpr (std::remove_cvref_t<decltype(table)>::hasExtras)
      for (int i = 1; i <= table.count && !taken; ++i)
        taken = StoredName(table.Extra(i).name) == name;
  });
  return taken;
}

// `name`, or the first free "base_n" from it (see PasteCopy).
std::string FreeName(const Circuit& c, std::string_view name) {
  if (name.empty() || !NameTaken(c, name)) return std::string(name);
  std::string_view base = name;
  int n = 2;
  const std::size_t underscore = name.rfind('_');
  if (underscore != std::string_view::npos && underscore + 1 < name.size() &&
      name.size() - underscore <= 5 &&
      name.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos) {
    base = name.substr(0, underscore);
    n = std::stoi(std::string(name.substr(underscore + 1))) + 1;
  }
  for (;; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    const std::size_t keep = std::min(base.size(), MaxNameLength - suffix.size());
    std::string candidate = std::string(base.substr(0, keep)) + suffix;
    if (!NameTaken(c, candidate)) return candidate;
  }
}

}  // namespace

Circuit CopyOfSelection(const Circuit& c, const Selection& selection) {
  Circuit copy;
  ResetCircuit(copy);
  Renumbering renumbering;
  std::array<std::vector<bool>, TableCount> selected;
  c.ForEachTable([&](const auto& table) {
    const auto t = static_cast<std::size_t>(TableId<decltype(table)>);
    renumbering[t].assign(static_cast<std::size_t>(table.capacity) + 1, 0);
    selected[t].assign(static_cast<std::size_t>(table.capacity) + 1, false);
  });
  for (const SelectedPart& part : selection.parts) {
    VisitTable(c, part.kind, [&](const auto& table) {
      if (part.index >= 1 && part.index <= table.count)
        selected[TableId<decltype(table)>][static_cast<std::size_t>(part.index)] = true;
    });
  }
  // The parts first, so that the lines can be renumbered to them.
  copy.ForEachTable([&](auto& to) {
    constexpr int t = TableId<decltype(to)>;
    if constexpr (t != table::ValveActuator && t != table::PowerLine && t != table::ControlLine) {
      const auto& from = MatchingTable(c, to);
      for (int i = 1; i <= from.count; ++i) {
        if (!selected[t][static_cast<std::size_t>(i)]) continue;
        int n = 0;
        if constexpr (t == table::Valve) {
          AppendValve(copy, c, i);
          n = copy.valve.count;
        } else {
          n = AppendCopy(to, from, i);
        }
        renumbering[t][static_cast<std::size_t>(i)] = static_cast<std::int16_t>(n);
      }
    }
  });
  auto copyLines = [&](auto& to, const auto& from) {
    constexpr int t = TableId<decltype(from)>;
    for (int i = 1; i <= from.count; ++i) {
      const CircuitLine& line = from[i];
      const bool free1 = line.ends[1].kind == pick::None;
      const bool free2 = line.ends[2].kind == pick::None;
      const bool on1 = LineEndCopied(line.ends[1], renumbering);
      const bool on2 = LineEndCopied(line.ends[2], renumbering);
      const bool between = on1 && on2;
      const bool chosen =
          selected[t][static_cast<std::size_t>(i)] && (free1 || on1) && (free2 || on2);
      if (!between && !chosen) continue;
      const int n = AppendCopy(to, from, i);
      Renumber(to[n].ends[1], renumbering);
      Renumber(to[n].ends[2], renumbering);
    }
  };
  copyLines(copy.powerLine, c.powerLine);
  copyLines(copy.controlLine, c.controlLine);
  return copy;
}

std::optional<std::string> PasteCopy(Circuit& c, const Circuit& copy, double dx, double dy,
                                     Selection* pasted) {
  std::optional<std::string> refusal;
  c.ForEachTable([&](const auto& table) {
    constexpr int t = TableId<decltype(table)>;
    const int added = CircuitCounts(copy)[t];
    if (!refusal && added > 0 && table.count + added > MostAfterPaste[t])
      refusal = "Collage impossible : le circuit aurait " + std::to_string(table.count + added) +
                " " + std::string(Tables[t].plural) + ", " + std::to_string(MostAfterPaste[t]) +
                " au plus.";
  });
  if (refusal) return refusal;
  bool fits = true;
  // x and y move by different amounts: check them apart.
  copy.ForEachTable([&](const auto& table) {
    for (int i = 1; i <= table.count; ++i) {
      bool isX = true;
      EachCoordinate(table[i], [&](float v) {
        const double moved = static_cast<double>(v) + (isX ? dx : dy);
        isX = !isX;
        if (!std::isfinite(moved) || moved < INT16_MIN || moved > INT16_MAX) fits = false;
      });
    }
  });
  if (!fits)
    return std::string(
        "Collage impossible : une pièce sortirait des coordonnées que le dessin peut tenir.");

  Renumbering renumbering;
  const std::array<std::int16_t, TableCount> counts = CircuitCounts(c);
  c.ForEachTable([&](auto& to) {
    constexpr int t = TableId<decltype(to)>;
    renumbering[t].assign(static_cast<std::size_t>(to.capacity) + 1, 0);
    const auto& from = MatchingTable(copy, to);
    for (int i = 1; i <= from.count; ++i) {
      const int n = AppendCopy(to, from, i);
      renumbering[t][static_cast<std::size_t>(i)] = static_cast<std::int16_t>(n);
      bool isX = true;
      EachCoordinate(to[n], [&](float& v) {
        v = static_cast<float>(static_cast<double>(v) + (isX ? dx : dy));
        isX = !isX;
      });
    }
  });
  for (int v = counts[table::Valve] + 1; v <= c.valve.count; ++v)
    for (std::int16_t* actuator : {&c.valve[v].leftActuator, &c.valve[v].rightActuator})
      if (*actuator >= 1)
        *actuator = renumbering[table::ValveActuator][static_cast<std::size_t>(*actuator)];
  auto renumberLines = [&](auto& lines) {
    for (int i = counts[TableId<decltype(lines)>] + 1; i <= lines.count; ++i)
      for (int e = 1; e <= 2; ++e) Renumber(lines[i].ends[e], renumbering);
  };
  renumberLines(c.powerLine);
  renumberLines(c.controlLine);
  // Names, in the order of the tables, each against the circuit's names and
  // those given before it: the pasted parts start without theirs.
  std::vector<std::pair<PartName*, std::string>> names;
  c.ForEachTable([&](auto& table) {
    constexpr int t = TableId<decltype(table)>;
    if constexpr (std::remove_cvref_t<decltype(table)>::hasExtras) {
      for (int i = counts[t] + 1; i <= table.count; ++i) {
        PartName& name = table.Extra(i).name;
        names.emplace_back(&name, std::string(StoredName(name)));
        name = PartName{};
      }
    }
  });
  for (auto& [name, wanted] : names) {
    if (wanted.empty()) continue;
    const std::string free = FreeName(c, wanted);
    std::copy(free.begin(), free.end(), name->chars.begin());
  }
  if (pasted) {
    pasted->Clear();
    c.ForEachTable([&](const auto& table) {
      constexpr int t = TableId<decltype(table)>;
      if (Tables[t].pickKind == pick::None) return;
      for (int i = counts[t] + 1; i <= table.count; ++i)
        pasted->Add({Tables[t].pickKind, static_cast<std::int16_t>(i)});
    });
  }
  return std::nullopt;
}

}  // namespace vorn
