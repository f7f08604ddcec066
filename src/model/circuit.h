// The thirteen component tables of a circuit, with their counts.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <type_traits>

#include "model/grafcet.h"
#include "model/part_extras.h"
#include "model/records.h"

namespace vorn {

// File indexes of the tables: the order of the counts and records in the
// circuit file, and the index of each table in Tables and in the pick floors.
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

inline constexpr int TableCount = 13;

// A fixed-capacity table of records, indexed from 1 to count. Slot 0 is never
// used; slots above the count hold stale data and are not records. Id is the
// table's file index, so that code given a table knows which one it is.
// Extras (model/part_extras.h) are what a record carries outside its bytes:
// extra[i] belongs to record i, and a record appended starts without any.
template <class Record, int Capacity, int Id, class Extras = NoExtras>
struct Table {
  using RecordType = Record;
  using ExtrasType = Extras;
  static constexpr int capacity = Capacity;
  static constexpr int id = Id;
  static constexpr bool hasExtras = !std::is_empty_v<Extras>;

  std::int16_t count = 0;
  std::array<Record, Capacity + 1> slot{};
  [[no_unique_address]] std::conditional_t<hasExtras, std::array<Extras, Capacity + 1>, NoExtras>
      extra{};

  Record& operator[](int i) {
    assert(i >= 0 && i <= Capacity);
    return slot[static_cast<std::size_t>(i)];
  }
  const Record& operator[](int i) const {
    assert(i >= 0 && i <= Capacity);
    return slot[static_cast<std::size_t>(i)];
  }

  // Appends a record: increments the count and returns the slot at the new count.
  // Callers check the limits beforehand.
  Record& Append() {
    assert(count < Capacity);
    ++count;
    if constexpr (hasExtras) extra[static_cast<std::size_t>(count)] = Extras{};
    return slot[static_cast<std::size_t>(count)];
  }

  Extras& Extra(int i) requires hasExtras {
    assert(i >= 0 && i <= Capacity);
    return extra[static_cast<std::size_t>(i)];
  }
  const Extras& Extra(int i) const requires hasExtras {
    assert(i >= 0 && i <= Capacity);
    return extra[static_cast<std::size_t>(i)];
  }
};

// Records above these floors, one per table by file index, are the only
// candidates of a pick; the palette raises them to the circuit's own counts
// so that only its samples can be picked. The text table has none: its slot
// stays 0, and the palette hides the texts instead.
using PickFloors = std::array<std::int16_t, TableCount>;

struct Circuit {
  // Every component takes a name; lines and texts do not.
  Table<Cylinder, 30, table::Cylinder, PartExtras> cylinder;
  Table<Valve, 35, table::Valve, ElementExtras> valve;
  Table<ValveActuator, 70, table::ValveActuator, PartExtras> valveActuator;
  Table<PowerLine, 100, table::PowerLine> powerLine;
  Table<ControlLine, 200, table::ControlLine> controlLine;
  Table<PowerSource, 50, table::PowerSource, PartExtras> powerSource;
  Table<ControlElement, 60, table::ControlElement, ElementExtras> controlElement;
  Table<ControlSource, 50, table::ControlSource, PartExtras> controlSource;
  Table<PowerJunction, 50, table::PowerJunction, PartExtras> powerJunction;
  Table<ControlJunction, 50, table::ControlJunction, PartExtras> controlJunction;
  Table<Memory, 20, table::Memory, MemoryExtras> memory;
  Table<Sequencer, 5, table::Sequencer, PartExtras> sequencer;
  Table<TextLabel, 80, table::TextLabel> textLabel;

  PickFloors pickFloor{};

  // Beside the tables, in no table's order: the file keeps it in a section
  // of the extension block.
  Grafcet grafcet;

  // Calls f(table) for each table in file order.
  template <class F>
  void ForEachTable(F&& f) {
    EachTable(*this, f);
  }
  template <class F>
  void ForEachTable(F&& f) const {
    EachTable(*this, f);
  }

 private:
  // The one list of the tables, for a const or a mutable circuit.
  template <class Self, class F>
  static void EachTable(Self& c, F& f) {
    f(c.cylinder), f(c.valve), f(c.valveActuator), f(c.powerLine), f(c.controlLine),
        f(c.powerSource), f(c.controlElement), f(c.controlSource), f(c.powerJunction),
        f(c.controlJunction), f(c.memory), f(c.sequencer), f(c.textLabel);
  }
};

// Limits the appending commands keep, so that the palette's samples still fit behind.
namespace limit {
inline constexpr int Cylinders = 26;        // append while count < 26
inline constexpr int ValvesAtMost = 20;     // append while count <= 20
inline constexpr int ControlElements = 54;  // append while count < 54
inline constexpr int Memories = 19;         // append while count < 19
inline constexpr int Sequencers = 4;        // append while count < 4
inline constexpr int SourcesAtMost = 48;    // supplies and junctions: while count <= 48
inline constexpr int PowerLines = 100;      // append while count < 100
inline constexpr int ControlLines = 200;    // append while count < 200
inline constexpr int TextLabels = 80;       // append while count < 80
}  // namespace limit

void ClearPickFloors(Circuit& c);
void ResetRunState(Circuit& c);
void ResetCircuit(Circuit& c);

}  // namespace vorn
