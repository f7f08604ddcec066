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

// `count` run-mode actions in vorn-cli's words ("valve:N", "element:N",
// "step"), mostly clock steps, clicking only records c has.
std::vector<std::string> RandomActions(std::mt19937& rng, const Circuit& c, int count);

}  // namespace vorn::test
