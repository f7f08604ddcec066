// The thirteen component tables of a circuit, with their counts.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "model/records.h"

namespace vorn {

// A fixed-capacity table of records, indexed from 1 to count. Slot 0 is never
// used; slots above the count hold stale data and are not records.
template <class Record, int Capacity>
struct Table {
  using RecordType = Record;
  static constexpr int capacity = Capacity;

  std::int16_t count = 0;
  std::array<Record, Capacity + 1> slot{};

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
    return slot[static_cast<std::size_t>(count)];
  }
};

// Records above these floors are the only candidates of a pick; the palette
// raises them to the circuit's own counts so that only its samples can be picked.
struct PickFloors {
  std::int16_t cylinder = 0;
  std::int16_t valve = 0;
  std::int16_t valveActuator = 0;
  std::int16_t controlElement = 0;
  std::int16_t powerSource = 0;
  std::int16_t controlSource = 0;
  std::int16_t powerJunction = 0;
  std::int16_t controlJunction = 0;
  std::int16_t powerLine = 0;
  std::int16_t controlLine = 0;
  std::int16_t memory = 0;
  std::int16_t sequencer = 0;
};

struct Circuit {
  // In file order.
  Table<Cylinder, 30> cylinder;
  Table<Valve, 35> valve;
  Table<ValveActuator, 70> valveActuator;
  Table<PowerLine, 100> powerLine;
  Table<ControlLine, 200> controlLine;
  Table<PowerSource, 50> powerSource;
  Table<ControlElement, 60> controlElement;
  Table<ControlSource, 50> controlSource;
  Table<PowerJunction, 50> powerJunction;
  Table<ControlJunction, 50> controlJunction;
  Table<Memory, 20> memory;
  Table<Sequencer, 5> sequencer;
  Table<TextLabel, 80> textLabel;

  PickFloors pickFloor;

  // Calls f(table) for each table in file order.
  template <class F>
  void ForEachTable(F&& f) {
    f(cylinder), f(valve), f(valveActuator), f(powerLine), f(controlLine), f(powerSource),
        f(controlElement), f(controlSource), f(powerJunction), f(controlJunction), f(memory),
        f(sequencer), f(textLabel);
  }
  template <class F>
  void ForEachTable(F&& f) const {
    f(cylinder), f(valve), f(valveActuator), f(powerLine), f(controlLine), f(powerSource),
        f(controlElement), f(controlSource), f(powerJunction), f(controlJunction), f(memory),
        f(sequencer), f(textLabel);
  }
};

inline constexpr int TableCount = 13;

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
