// Random circuits and run-mode click sequences for the tests that compare two
// ways of computing the same thing (a fast path against the plain one, a
// record against the saved file, the program before and after a rework).
// The circuits are what a user can build: every count within the limits the
// commands keep, every line end on a point its component offers.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "model/circuit.h"

namespace vorn::test {

// Fills c (reset first) from the generator's state.
void BuildRandomCircuit(std::mt19937& rng, Circuit& c);

// Gives random names (1 to 16 characters, accents and signs among them) to
// about one record in three of every table that takes names.
void AddRandomNames(std::mt19937& rng, Circuit& c);

// Makes about one memory in three a counter, one control element in four a
// timer and one valve in four a flow control, and gives every part of a kind
// with a setting a random value in its range: what the file's section of
// settings holds.
void AddRandomSettings(std::mt19937& rng, Circuit& c);

// Fills every byte of the records in use that the loader does not check with
// random values: padding, reserved bytes, states, kinds, positions, the bits
// of coordinates (infinities and not-a-numbers with any payload among them)
// and the characters behind a text's length. The circuit stays one the loader
// accepts: a kind that lands on one with a setting gets a value in its range.
void ScrambleUncheckedBytes(std::mt19937& rng, Circuit& c);

// `count` run-mode actions in vorn-cli's words ("valve:N", "element:N",
// "step"), mostly clock steps, clicking only records c has.
std::vector<std::string> RandomActions(std::mt19937& rng, const Circuit& c, int count);

}  // namespace vorn::test
