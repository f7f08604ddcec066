// What a part carries beside its record: its name, and for a control element
// the settings and the run state of the kinds that have them. None of it is in
// the record's bytes (the tables stay as the file lays them out); the table
// keeps it in a slot of the same index, so that erasing, moving, copying and
// undoing a record (whole-circuit copies) carry it along.
#pragma once

#include <array>
#include <cstdint>

namespace vorn {

inline constexpr int MaxNameLength = 16;

// Up to MaxNameLength Windows-1252 characters, padded with zero bytes; all
// zero for a part without a name. A name never holds a zero byte, so its
// length is the place of the first one.
struct PartName {
  std::array<std::uint8_t, MaxNameLength> chars{};
};

// The extras of a part whose kind has no settings.
struct PartExtras {
  PartName name;
};

// What a control element of a kind with settings is set to (a delay in time
// steps, a count to reach): part of the circuit, undone and redone with it.
// Today's kinds have none and leave it zero, so no file holds it yet: the
// first kind that has settings saves them in a section of its own.
struct ElementSettings {
  std::uint16_t preset = 0;
};

// What a control element of such a kind carries from one time step to the
// next during a run (sim/part_steps.h): set back when a run starts, never
// saved, and no change of the circuit for the history.
struct ElementRunState {
  std::uint16_t count = 0;
  std::uint8_t input = 0;  // the input's state at the last time step, for its edges
  std::uint8_t unused = 0;
};

struct ElementExtras {
  PartName name;
  ElementSettings settings;
  ElementRunState run;
};

// The extras of a table whose records have none (lines and texts): no slot.
struct NoExtras {};

// Whether two parts' extras agree in what the circuit keeps of them, the name
// and the settings; the run state does not count.
constexpr bool SameKeptExtras(const PartExtras& a, const PartExtras& b) {
  return a.name.chars == b.name.chars;
}
constexpr bool SameKeptExtras(const ElementExtras& a, const ElementExtras& b) {
  return a.name.chars == b.name.chars && a.settings.preset == b.settings.preset;
}

}  // namespace vorn
