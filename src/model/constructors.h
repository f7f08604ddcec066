// Constructors: each appends one record and computes its attachment points
// from the origin; a part of a kind with a setting gets its initial value.
// None checks a capacity; the commands that append do.
#pragma once

#include <cstdint>

#include "model/circuit.h"

namespace vorn {

void AddCylinder(Circuit& c, std::uint8_t kind, float x, float y);
void AddValve(Circuit& c, std::uint8_t valveType, std::uint8_t leftKind, std::uint8_t rightKind,
              float x, float y, std::uint8_t position);
void AddValveActuator(Circuit& c, std::uint8_t kind, float x, float y);
void AddControlElement(Circuit& c, std::uint8_t kind, std::uint8_t position, float x, float y);
void AddMemory(Circuit& c, std::uint8_t position, float x, float y);
// A counter is a memory record of the counter kind: count (point 1), reset
// (2), output (3), supply (4); placed with its initial preset.
void AddCounter(Circuit& c, float x, float y);
// A one-way flow control is a valve record of its own type: its origin in
// the middle of its symbol, port 1 under it and port 4 above it, 24 units
// away; placed with its initial slowdown.
void AddFlowControl(Circuit& c, float x, float y);
void AddSequencer(Circuit& c, std::uint8_t stepCount, float x, float y);
void AddPowerSource(Circuit& c, float x, float y);
void AddControlSource(Circuit& c, float x, float y);
void AddPowerJunction(Circuit& c, float x, float y);
void AddControlJunction(Circuit& c, float x, float y);

}  // namespace vorn
