// What the code, the file and the messages need to know about each table, in
// file order, and the one way to reach a table from the pick kind that names
// its records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "model/circuit.h"

namespace vorn {

// The points of a record a line end may name, inclusive.
struct PointRange {
  int first;
  int last;
};

// Which line tables may have an end on a record of a table. A valve is named
// by both: its pilots by control lines, its ports by power lines.
enum class LineTables : std::uint8_t { None, Power, Control, Both };

struct TableInfo {
  std::string_view name;      // the record type, as vorn-cli prints it
  std::string_view singular;  // one record, in messages: "vérin 3"
  std::string_view plural;    // in messages about counts: "31 vérins"
  int capacity;
  std::size_t recordSize;
  bool named;             // whether its records take a name (model/part_names.h)
  std::uint8_t pickKind;  // what a pick or a line end calls its records; pick::None for none
  bool hasPickFloor;      // whether the palette hides the table's records behind a floor
  LineTables lines;
  std::optional<PointRange> points;  // where a line end may attach; none for no attachment
};

namespace detail {
template <class T>
constexpr TableInfo Info(std::string_view name, std::string_view singular, std::string_view plural,
                         std::uint8_t pickKind, bool hasPickFloor, LineTables lines,
                         std::optional<PointRange> points) {
  return {name,         singular, plural,       T::capacity, sizeof(typename T::RecordType),
          T::hasExtras, pickKind, hasPickFloor, lines,       points};
}
inline constexpr PointRange Origin{0, 0};  // supplies and junctions: the origin is the point
}  // namespace detail

inline constexpr std::array<TableInfo, TableCount> Tables{{
    detail::Info<decltype(Circuit::cylinder)>("Cylinder", "vérin", "vérins", pick::Cylinder, true,
                                              LineTables::Power, PointRange{1, 2}),
    detail::Info<decltype(Circuit::valve)>("Valve", "distributeur", "distributeurs", pick::Valve,
                                           true, LineTables::Both, PointRange{-1, 5}),
    detail::Info<decltype(Circuit::valveActuator)>("ValveActuator", "actionneur", "actionneurs",
                                                   pick::None, true, LineTables::None,
                                                   std::nullopt),
    detail::Info<decltype(Circuit::powerLine)>("PowerLine", "ligne de puissance",
                                               "lignes de puissance", pick::PowerLine, true,
                                               LineTables::None, std::nullopt),
    detail::Info<decltype(Circuit::controlLine)>("ControlLine", "ligne de commande",
                                                 "lignes de commande", pick::ControlLine, true,
                                                 LineTables::None, std::nullopt),
    detail::Info<decltype(Circuit::powerSource)>("PowerSource", "alimentation de puissance",
                                                 "alimentations de puissance", pick::PowerSource,
                                                 true, LineTables::Power, detail::Origin),
    detail::Info<decltype(Circuit::controlElement)>("ControlElement", "élément de commande",
                                                    "éléments de commande", pick::ControlElement,
                                                    true, LineTables::Control, PointRange{1, 3}),
    detail::Info<decltype(Circuit::controlSource)>("ControlSource", "alimentation de commande",
                                                   "alimentations de commande", pick::ControlSource,
                                                   true, LineTables::Control, detail::Origin),
    detail::Info<decltype(Circuit::powerJunction)>("PowerJunction", "carrefour de puissance",
                                                   "carrefours de puissance", pick::PowerJunction,
                                                   true, LineTables::Power, detail::Origin),
    detail::Info<decltype(Circuit::controlJunction)>(
        "ControlJunction", "carrefour de commande", "carrefours de commande", pick::ControlJunction,
        true, LineTables::Control, detail::Origin),
    detail::Info<decltype(Circuit::memory)>("Memory", "mémoire", "mémoires", pick::Memory, true,
                                            LineTables::Control, PointRange{1, 4}),
    detail::Info<decltype(Circuit::sequencer)>("Sequencer", "séquenceur", "séquenceurs",
                                               pick::Sequencer, true, LineTables::Control,
                                               PointRange{1, SequencerPoints}),
    detail::Info<decltype(Circuit::textLabel)>("TextLabel", "texte", "textes", pick::TextLabel,
                                               false, LineTables::None, std::nullopt),
}};

// The file index of a table type, and the descriptor of a table.
template <class T>
inline constexpr int TableId = std::remove_cvref_t<T>::id;
template <class T>
constexpr const TableInfo& InfoOf(const T&) {
  return Tables[TableId<T>];
}
// The pick kind of a table type's records.
template <class T>
inline constexpr std::uint8_t KindOf = Tables[TableId<T>].pickKind;

// The table whose records a pick kind names, or nothing for a kind that
// names none (pick::None, pick::Clock, unknown codes).
constexpr std::optional<int> TableOfKind(std::uint8_t kind) {
  if (kind == pick::None) return std::nullopt;
  for (int t = 0; t < TableCount; ++t)
    if (Tables[static_cast<std::size_t>(t)].pickKind == kind) return t;
  return std::nullopt;
}

// Calls f(table) with the table whose records `kind` names, and returns
// whether there is one. f is compiled for every table type.
template <class C, class F>
bool VisitTable(C& c, std::uint8_t kind, F&& f) {
  const std::optional<int> t = TableOfKind(kind);
  if (!t) return false;
  c.ForEachTable([&](auto& table) {
    if (TableId<decltype(table)> == *t) f(table);
  });
  return true;
}

// Whether lines of the power table (or the control table) may have an end
// on a record of the kind.
constexpr bool PowerLinesReach(std::uint8_t kind) {
  const std::optional<int> t = TableOfKind(kind);
  if (!t) return false;
  const LineTables l = Tables[static_cast<std::size_t>(*t)].lines;
  return l == LineTables::Power || l == LineTables::Both;
}
constexpr bool ControlLinesReach(std::uint8_t kind) {
  const std::optional<int> t = TableOfKind(kind);
  if (!t) return false;
  const LineTables l = Tables[static_cast<std::size_t>(*t)].lines;
  return l == LineTables::Control || l == LineTables::Both;
}

// The points a line end of the kind may name, or nothing for a kind whose
// records take no line.
constexpr std::optional<PointRange> AttachablePoints(std::uint8_t kind) {
  const std::optional<int> t = TableOfKind(kind);
  if (!t) return std::nullopt;
  return Tables[static_cast<std::size_t>(*t)].points;
}

// The thirteen counts in file order.
inline std::array<std::int16_t, TableCount> CircuitCounts(const Circuit& c) {
  std::array<std::int16_t, TableCount> counts{};
  c.ForEachTable([&](const auto& table) { counts[TableId<decltype(table)>] = table.count; });
  return counts;
}

}  // namespace vorn
