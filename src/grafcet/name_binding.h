// The names of a GRAFCET's texts bound to the circuit's parts by the names
// the parts carry (model/part_names.h; the same letters, capitals apart).
//
// A receptivity reads: a roller limit switch (1 while actuated), a push
// button or a latching switch (1 while pressed or on), a memory (1 while
// set), a timer or a counter (1 while its output is on), and a cylinder's
// name followed by + or - (1 while its rod is fully out, or fully in).
// An action drives: a valve actuator that is a pilot, by a continuous or a
// conditional action (the pilot is fed as a control line in state on would
// feed it), and a memory, by a stored action (":= 1" sets it, ":= 0" resets it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "grafcet/expression.h"
#include "model/circuit.h"

namespace vorn {

enum class ReadSource : std::uint8_t { Element, Memory, RodOut, RodIn };

// A readable part: its source and its record number.
struct PartReading {
  ReadSource source = ReadSource::Element;
  int index = 0;
};

enum class DriveTarget : std::uint8_t { Pilot, Memory };

// A drivable part: a valve actuator's or a memory's record number.
struct PartDrive {
  DriveTarget target = DriveTarget::Pilot;
  int index = 0;
};

// The part a receptivity's name reads, or nothing, with the French reason in
// `problem` when it is given: "« a3 » ne désigne aucun composant du circuit".
std::optional<PartReading> FindReading(const Circuit& c, std::string_view name, RodEnd rod,
                                       std::string* problem = nullptr);

// The part an action's name drives: a pilot unless `stored`, a memory then.
std::optional<PartDrive> FindDrive(const Circuit& c, std::string_view name, bool stored,
                                   std::string* problem = nullptr);

// What the part reads now: true for 1.
bool ReadPart(const Circuit& c, PartReading part);

// The bit a readable part keeps in GrafcetRunState::readBefore, and every
// readable part's bits as the circuit reads now.
int ReadingBit(PartReading part);
void ReadAllParts(const Circuit& c, std::array<std::uint8_t, grafcetlimit::ReadingBits / 8>& bits);

// The index of the step that shows `number`, or 0 for none.
int StepIndexOf(const Grafcet& g, int number);

}  // namespace vorn
