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

// What a part of a kind with a setting is set to (a timer's delay in time
// steps, a counter's count to reach, a flow control's slowdown; which one, its
// range and its name are in model/part_settings.h): part of the circuit,
// undone and redone with it, and saved in a section of the file's extension
// block. Parts of kinds without a setting leave it zero.
struct ElementSettings {
  std::uint16_t value = 0;
};

// What such a part carries from one time step to the next during a run
// (sim/part_steps.h): set back when a run starts, never saved, and no change
// of the circuit for the history.
struct ElementRunState {
  std::uint16_t count = 0;  // steps counted by a timer or a flow control, a counter's count
  std::uint8_t input = 0;   // a counter's count input at the last time step, for its edges
  std::uint8_t output = 0;  // 1 while a timer or a counter gives its output the supply
};

// The extras of the control elements and the valves, whose kinds may have a
// setting (a timer, a flow control): the kind is the record's own code.
struct ElementExtras {
  PartName name;
  ElementSettings settings;
  ElementRunState run;
};

// Memory.kind does not exist in the record: what a memory record is, a
// memory or a counter (which shares its four points), is kept beside it and
// saved in the extension block with the counter's setting.
namespace memorykind {
inline constexpr std::uint8_t Memory = 0;
inline constexpr std::uint8_t Counter = 1;
}  // namespace memorykind

struct MemoryExtras {
  PartName name;
  std::uint8_t kind = memorykind::Memory;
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
  return a.name.chars == b.name.chars && a.settings.value == b.settings.value;
}
constexpr bool SameKeptExtras(const MemoryExtras& a, const MemoryExtras& b) {
  return a.name.chars == b.name.chars && a.kind == b.kind && a.settings.value == b.settings.value;
}

}  // namespace vorn
