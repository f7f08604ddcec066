// Circuits for the file tests, built with the constructors.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "edit/line_tool.h"
#include "model/circuit.h"

namespace vorn::test {

// The circuit of the 82-byte file example: a power supply at (640, 460), a
// power junction at (680, 460) and the text "abc" of normal size at (300, 200).
void BuildWorkedExample(Circuit& c);

// Its file, byte for byte.
std::vector<std::uint8_t> WorkedExampleBytes();

// A valid circuit with records in every table and lines attached to each kind
// of component, at the first and last points each kind offers.
void BuildFullSample(Circuit& c);

// A single-acting cylinder at (300, 60), at rest, fed straight from a power
// supply at (10, 500): in run mode it goes out one step per click on the clock.
void AddFedCylinder(Circuit& c);

// Where a line end is attached, in circuit units, or nothing when it names
// no record in use or no point of its record.
std::optional<LinePoint> PositionOfEnd(const Circuit& c, const LineEnd& e);

// Whether two circuits hold the same counts, the same bytes in every slot
// (used or not), with the slots' names, settings and run state, the same
// pick floors and the same GRAFCET.
bool SameCircuit(const Circuit& a, const Circuit& b);

}  // namespace vorn::test
