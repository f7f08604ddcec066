// Every field of every record, by the name the program gives it, with its
// type, place and length: the JSON form names them so, and the build checks
// that each record's fields cover its bytes one after the other, so that no
// byte of a file is left out of the form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/circuit.h"
#include "model/part_settings.h"

namespace vorn::json {

enum class FieldType : std::uint8_t {
  Float,  // f32: a number, or for an infinite or not-a-number value its bits as "0x7FC00000"
  Int16,
  Int32,
  Byte,
  Chars,  // a text's 16 Windows-1252 bytes: a string, its trailing zero bytes left out
  Ends,   // a line's two ends: objects of the fields of LineEnd
};

struct Field {
  std::string_view name;
  FieldType type;
  std::size_t offset;
  int count;   // 0 for a single value, else the length of the array
  int first;   // the index of the array's first element: 1 for points, -1 for a valve's
  bool spare;  // padding and reserved bytes: left out of the form while they are zero
};

constexpr std::size_t SizeOf(FieldType t) {
  switch (t) {
    case FieldType::Float:
    case FieldType::Int32:
      return 4;
    case FieldType::Int16:
      return 2;
    case FieldType::Byte:
    case FieldType::Chars:
      return 1;
    case FieldType::Ends:
      return sizeof(LineEnd);
  }
  return 0;
}

// Whether the fields lie one after the other from offset 0 to the record's end.
constexpr bool CoverRecord(std::span<const Field> fields, std::size_t recordSize) {
  std::size_t at = 0;
  for (const Field& f : fields) {
    if (f.offset != at) return false;
    at += SizeOf(f.type) * static_cast<std::size_t>(f.count == 0 ? 1 : f.count);
  }
  return at == recordSize;
}

#define VORN_FIELD(R, field, type, count, first)                     \
  Field {                                                            \
#field, FieldType::type, offsetof(R, field), count, first, false \
  }
#define VORN_SPARE(R, field, count)                             \
  Field {                                                       \
#field, FieldType::Byte, offsetof(R, field), count, 0, true \
  }

inline constexpr Field LineEndFields[] = {
    VORN_FIELD(LineEnd, kind, Byte, 0, 0),
    VORN_SPARE(LineEnd, padding, 0),
    VORN_FIELD(LineEnd, index, Int16, 0, 0),
    VORN_FIELD(LineEnd, point, Int16, 0, 0),
};

inline constexpr Field CylinderFields[] = {
    VORN_FIELD(Cylinder, x, Float, 0, 0),        VORN_FIELD(Cylinder, y, Float, 0, 0),
    VORN_FIELD(Cylinder, position, Int16, 0, 0), VORN_FIELD(Cylinder, pointState, Byte, 2, 1),
    VORN_FIELD(Cylinder, pointX, Float, 2, 1),   VORN_FIELD(Cylinder, pointY, Float, 2, 1),
    VORN_FIELD(Cylinder, kind, Byte, 0, 0),      VORN_SPARE(Cylinder, padding, 3),
};

inline constexpr Field ValveFields[] = {
    VORN_FIELD(Valve, x, Float, 0, 0),
    VORN_FIELD(Valve, y, Float, 0, 0),
    VORN_FIELD(Valve, pointState, Byte, 7, -1),
    VORN_SPARE(Valve, padding1, 0),
    VORN_FIELD(Valve, pointX, Float, 7, -1),
    VORN_FIELD(Valve, pointY, Float, 7, -1),
    VORN_FIELD(Valve, leftActuatorKind, Byte, 0, 0),
    VORN_SPARE(Valve, padding2, 0),
    VORN_FIELD(Valve, leftActuator, Int16, 0, 0),
    VORN_FIELD(Valve, rightActuatorKind, Byte, 0, 0),
    VORN_SPARE(Valve, padding3, 0),
    VORN_FIELD(Valve, rightActuator, Int16, 0, 0),
    VORN_FIELD(Valve, valveType, Byte, 0, 0),
    VORN_FIELD(Valve, position, Byte, 0, 0),
    VORN_SPARE(Valve, padding4, 2),
};

inline constexpr Field ValveActuatorFields[] = {
    VORN_FIELD(ValveActuator, x, Float, 0, 0),       VORN_FIELD(ValveActuator, y, Float, 0, 0),
    VORN_FIELD(ValveActuator, position, Byte, 0, 0), VORN_FIELD(ValveActuator, kind, Byte, 0, 0),
    VORN_SPARE(ValveActuator, padding, 2),
};

inline constexpr Field LineFields[] = {
    VORN_FIELD(CircuitLine, x, Float, 0, 0),
    VORN_FIELD(CircuitLine, y, Float, 0, 0),
    VORN_FIELD(CircuitLine, vertexCount, Int16, 0, 0),
    VORN_SPARE(CircuitLine, padding1, 2),
    VORN_FIELD(CircuitLine, vertexX, Float, MaxVertices, 1),
    VORN_FIELD(CircuitLine, vertexY, Float, MaxVertices, 1),
    VORN_FIELD(CircuitLine, state, Byte, 0, 0),
    VORN_SPARE(CircuitLine, padding2, 0),
    VORN_FIELD(CircuitLine, ends, Ends, 2, 1),
    VORN_SPARE(CircuitLine, padding3, 2),
};

inline constexpr Field SourceFields[] = {
    VORN_FIELD(Source, x, Float, 0, 0),
    VORN_FIELD(Source, y, Float, 0, 0),
};

inline constexpr Field ControlElementFields[] = {
    VORN_FIELD(ControlElement, x, Float, 0, 0),
    VORN_FIELD(ControlElement, y, Float, 0, 0),
    VORN_FIELD(ControlElement, pointState, Byte, 3, 1),
    VORN_SPARE(ControlElement, padding, 0),
    VORN_FIELD(ControlElement, pointX, Float, 3, 1),
    VORN_FIELD(ControlElement, pointY, Float, 3, 1),
    VORN_FIELD(ControlElement, kind, Byte, 0, 0),
    VORN_FIELD(ControlElement, position, Byte, 0, 0),
    VORN_SPARE(ControlElement, reserved, 6),
};

inline constexpr Field JunctionFields[] = {
    VORN_FIELD(Junction, x, Float, 0, 0),
    VORN_FIELD(Junction, y, Float, 0, 0),
    VORN_FIELD(Junction, state, Byte, 0, 0),
    VORN_SPARE(Junction, padding, 3),
};

inline constexpr Field MemoryFields[] = {
    VORN_FIELD(Memory, x, Float, 0, 0),
    VORN_FIELD(Memory, y, Float, 0, 0),
    VORN_FIELD(Memory, pointState, Byte, 4, 1),
    VORN_FIELD(Memory, pointX, Float, 4, 1),
    VORN_FIELD(Memory, pointY, Float, 4, 1),
    VORN_FIELD(Memory, position, Byte, 0, 0),
    VORN_SPARE(Memory, padding, 3),
};

inline constexpr Field SequencerFields[] = {
    VORN_FIELD(Sequencer, x, Float, 0, 0),
    VORN_FIELD(Sequencer, y, Float, 0, 0),
    VORN_FIELD(Sequencer, pointState, Byte, SequencerPoints, 1),
    VORN_SPARE(Sequencer, padding1, 2),
    VORN_FIELD(Sequencer, pointX, Float, SequencerPoints, 1),
    VORN_FIELD(Sequencer, pointY, Float, SequencerPoints, 1),
    VORN_FIELD(Sequencer, currentStep, Byte, 0, 0),
    VORN_FIELD(Sequencer, stepCount, Byte, 0, 0),
    VORN_SPARE(Sequencer, padding2, 2),
};

inline constexpr Field TextLabelFields[] = {
    VORN_FIELD(TextLabel, x, Float, 0, 0),
    VORN_FIELD(TextLabel, y, Float, 0, 0),
    VORN_FIELD(TextLabel, size, Int32, 0, 0),
    VORN_FIELD(TextLabel, length, Byte, 0, 0),
    VORN_FIELD(TextLabel, chars, Chars, MaxTextLength, 0),
    VORN_SPARE(TextLabel, padding, 3),
};

#undef VORN_FIELD
#undef VORN_SPARE

// The form of each table, in file order: its key (the circuit's member that
// holds it) and its records' fields.
struct TableForm {
  std::string_view key;
  std::span<const Field> fields;
};

inline constexpr std::array<TableForm, TableCount> TableForms{{
    {"cylinder", CylinderFields},
    {"valve", ValveFields},
    {"valveActuator", ValveActuatorFields},
    {"powerLine", LineFields},
    {"controlLine", LineFields},
    {"powerSource", SourceFields},
    {"controlElement", ControlElementFields},
    {"controlSource", SourceFields},
    {"powerJunction", JunctionFields},
    {"controlJunction", JunctionFields},
    {"memory", MemoryFields},
    {"sequencer", SequencerFields},
    {"textLabel", TextLabelFields},
}};

// Beside its fields (and its name), a record of a part whose kind has a
// setting carries the setting under its key: "delay" for a timer (a control
// element), "slowdown" for a flow control (a valve), "preset" for a counter,
// which is a memory with "kind": "counter"; a plain memory has no "kind".
inline constexpr std::string_view MemoryKindMember = "kind";
inline constexpr std::string_view CounterKindText = "counter";

// The setting a record of the table of file index `table` may carry, or
// nullptr for a table whose records have none.
constexpr const SettingInfo* TableSettingOf(int table) {
  if (table == table::ControlElement) return &DelaySetting;
  if (table == table::Valve) return &SlowdownSetting;
  if (table == table::Memory) return &PresetSetting;
  return nullptr;
}

static_assert(CoverRecord(LineEndFields, sizeof(LineEnd)));
static_assert(CoverRecord(CylinderFields, sizeof(Cylinder)));
static_assert(CoverRecord(ValveFields, sizeof(Valve)));
static_assert(CoverRecord(ValveActuatorFields, sizeof(ValveActuator)));
static_assert(CoverRecord(LineFields, sizeof(CircuitLine)));
static_assert(CoverRecord(SourceFields, sizeof(Source)));
static_assert(CoverRecord(ControlElementFields, sizeof(ControlElement)));
static_assert(CoverRecord(JunctionFields, sizeof(Junction)));
static_assert(CoverRecord(MemoryFields, sizeof(Memory)));
static_assert(CoverRecord(SequencerFields, sizeof(Sequencer)));
static_assert(CoverRecord(TextLabelFields, sizeof(TextLabel)));

}  // namespace vorn::json
