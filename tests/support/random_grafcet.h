// Random charts for the tests that compare two writings of the same GRAFCET
// (the file's section against its JSON form, a record against the saved
// file): every count, number, link and text within what the file holds.
#pragma once

#include <random>

#include "model/circuit.h"

namespace vorn::test {

// Replaces c's chart with one of 1 to grafcetlimit::Steps steps (often few,
// now and then all) with distinct numbers from 0 to 999, 0 to 4 actions each,
// and 0 to grafcetlimit::Transitions transitions joining 1 to 8 distinct
// steps on each side; the texts are 0 to 64 bytes of UTF-8 (accents, the
// arrows of the edges, the course's dot), the actions never empty.
void AddRandomGrafcet(std::mt19937& rng, Circuit& c);

}  // namespace vorn::test
