// The section "SETT" of the extension block, which holds the settings of the
// parts whose kind has one (model/part_settings.h): the timers' delays, the
// flow controls' slowdowns and the counters' presets. An older version would
// read a timer or a flow control as a part it knows, and a counter as a plain
// memory, so the section must be understood (flags 1), and it brought format 3.
// Its data is one entry per such part, in the order of the tables' file
// indexes and then of the records' numbers:
//   table   u8   1 (a valve: a flow control), 6 (a control element: a timer)
//                or 10 (a memory: the entry makes it a counter)
//   index   u16  the record's number, 1 to the table's count
//   value   u16  the setting, within its range
// Every timer and flow control has its entry. A reader that knows the section
// keeps only this form, so that a file read and written again keeps its bytes;
// a circuit without such parts writes no section.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/circuit.h"
#include "model/extension_block.h"

namespace vorn {

inline constexpr SectionTag SettingsTag{'S', 'E', 'T', 'T'};

// The section of the settings of c's parts in use; nothing without such parts.
std::optional<ExtensionSection> SettingsSection(const Circuit& c);

// Gives the records of `into` (whose counts and kinds are read, and whose
// memories are all plain memories) the settings of the section's data, and
// makes the memories it names counters. Returns the whole French text of a
// refused file: data not in the form above, or a value out of its range.
std::optional<std::string> ReadSettings(std::span<const std::uint8_t> data, Circuit& into);

}  // namespace vorn
