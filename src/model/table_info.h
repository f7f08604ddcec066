// What the code, the file and the messages need to know about each table,
// in file order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/circuit.h"

namespace vorn {

struct TableInfo {
  std::string_view name;      // the record type, as vorn-cli prints it
  std::string_view singular;  // one record, in messages: "vérin 3"
  std::string_view plural;    // in messages about counts: "31 vérins"
  int capacity;
  std::size_t recordSize;
};

namespace detail {
template <class T>
constexpr TableInfo Info(std::string_view name, std::string_view singular,
                         std::string_view plural) {
  return {name, singular, plural, T::capacity, sizeof(typename T::RecordType)};
}
}  // namespace detail

inline constexpr std::array<TableInfo, TableCount> Tables{{
    detail::Info<decltype(Circuit::cylinder)>("Cylinder", "vérin", "vérins"),
    detail::Info<decltype(Circuit::valve)>("Valve", "distributeur", "distributeurs"),
    detail::Info<decltype(Circuit::valveActuator)>("ValveActuator", "actionneur", "actionneurs"),
    detail::Info<decltype(Circuit::powerLine)>("PowerLine", "ligne de puissance",
                                               "lignes de puissance"),
    detail::Info<decltype(Circuit::controlLine)>("ControlLine", "ligne de commande",
                                                 "lignes de commande"),
    detail::Info<decltype(Circuit::powerSource)>("PowerSource", "alimentation de puissance",
                                                 "alimentations de puissance"),
    detail::Info<decltype(Circuit::controlElement)>("ControlElement", "élément de commande",
                                                    "éléments de commande"),
    detail::Info<decltype(Circuit::controlSource)>("ControlSource", "alimentation de commande",
                                                   "alimentations de commande"),
    detail::Info<decltype(Circuit::powerJunction)>("PowerJunction", "carrefour de puissance",
                                                   "carrefours de puissance"),
    detail::Info<decltype(Circuit::controlJunction)>("ControlJunction", "carrefour de commande",
                                                     "carrefours de commande"),
    detail::Info<decltype(Circuit::memory)>("Memory", "mémoire", "mémoires"),
    detail::Info<decltype(Circuit::sequencer)>("Sequencer", "séquenceur", "séquenceurs"),
    detail::Info<decltype(Circuit::textLabel)>("TextLabel", "texte", "textes"),
}};

// File indexes of the tables, for Tables[...].
namespace table {
inline constexpr int Cylinder = 0;
inline constexpr int Valve = 1;
inline constexpr int ValveActuator = 2;
inline constexpr int PowerLine = 3;
inline constexpr int ControlLine = 4;
inline constexpr int PowerSource = 5;
inline constexpr int ControlElement = 6;
inline constexpr int ControlSource = 7;
inline constexpr int PowerJunction = 8;
inline constexpr int ControlJunction = 9;
inline constexpr int Memory = 10;
inline constexpr int Sequencer = 11;
inline constexpr int TextLabel = 12;
}  // namespace table

// The thirteen counts in file order.
inline std::array<std::int16_t, TableCount> CircuitCounts(const Circuit& c) {
  std::array<std::int16_t, TableCount> counts{};
  std::size_t t = 0;
  c.ForEachTable([&](const auto& table) { counts[t++] = table.count; });
  return counts;
}

}  // namespace vorn
