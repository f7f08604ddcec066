// The component records of a circuit. Their byte layout is also the layout of
// the circuit file, so every size and offset is pinned by static_assert.
#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/cylinder_kinds.h"
#include "model/element_kinds.h"
#include "model/kinds.h"
#include "model/valve_types.h"

namespace vorn {

static_assert(std::endian::native == std::endian::little,
              "records are stored and saved in little-endian order");

using Rgb = std::uint32_t;  // 0x00BBGGRR

// A colour's red, green and blue, as the platforms' colour types take them.
struct RgbParts {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
constexpr RgbParts PartsOf(Rgb colour) {
  return {static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
          static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
}

// A fixed array indexed from First (1 for most point arrays, -1 for valves).
// It holds exactly N elements, so it can sit inside a file record.
template <class T, int N, int First = 1>
struct Indexed {
  T v[N];

  static constexpr int first = First;
  static constexpr int last = First + N - 1;

  constexpr T& operator[](int i) {
    assert(i >= First && i <= last);
    return v[i - First];
  }
  constexpr const T& operator[](int i) const {
    assert(i >= First && i <= last);
    return v[i - First];
  }
};

struct Cylinder {
  float x;
  float y;
  std::int16_t position;  // piston step, 2 (retracted) .. 9
  Indexed<std::uint8_t, 2> pointState;
  Indexed<float, 2> pointX;
  Indexed<float, 2> pointY;
  std::uint8_t kind;  // a cylinderkind:: code
  std::uint8_t padding[3];
};

struct Valve {
  float x;
  float y;
  Indexed<std::uint8_t, 7, -1> pointState;  // -1, 0 pilots; 1 .. 5 ports
  std::uint8_t padding1;
  Indexed<float, 7, -1> pointX;
  Indexed<float, 7, -1> pointY;
  std::uint8_t leftActuatorKind;  // actuatorkind:: codes
  std::uint8_t padding2;
  std::int16_t leftActuator;
  std::uint8_t rightActuatorKind;
  std::uint8_t padding3;
  std::int16_t rightActuator;
  std::uint8_t valveType;  // a valvetype:: code
  std::uint8_t position;
  std::uint8_t padding4[2];
};

struct ValveActuator {
  float x;
  float y;
  std::uint8_t position;
  std::uint8_t kind;  // an actuatorkind:: code
  std::uint8_t padding[2];
};

struct LineEnd {
  std::uint8_t kind;  // a pick code; pick::None when not attached
  std::uint8_t padding;
  std::int16_t index;
  std::int16_t point;
};

// The end attached to point `point` of record `index` of the table that
// `kind` names.
inline LineEnd MakeLineEnd(std::uint8_t kind, int index, int point = 0) {
  return LineEnd{kind, 0, static_cast<std::int16_t>(index), static_cast<std::int16_t>(point)};
}

inline constexpr int MaxVertices = 11;

// Power lines and control lines share one layout.
struct CircuitLine {
  float x;  // copy of the first vertex, taken when the line is finished
  float y;
  std::int16_t vertexCount;
  std::uint8_t padding1[2];
  Indexed<float, MaxVertices> vertexX;
  Indexed<float, MaxVertices> vertexY;
  std::uint8_t state;
  std::uint8_t padding2;
  Indexed<LineEnd, 2> ends;
  std::uint8_t padding3[2];
};
using PowerLine = CircuitLine;
using ControlLine = CircuitLine;

// Supplies: the origin is also their only attachment point.
struct Source {
  float x;
  float y;
};
using PowerSource = Source;
using ControlSource = Source;

struct ControlElement {
  float x;
  float y;
  Indexed<std::uint8_t, 3> pointState;  // 1, 2 inputs (2 the supply), 3 output
  std::uint8_t padding;
  Indexed<float, 3> pointX;
  Indexed<float, 3> pointY;
  std::uint8_t kind;      // an elementkind:: code
  std::uint8_t position;  // 1 rest, 2 actuated
  std::uint8_t reserved[6];
};

struct Junction {
  float x;
  float y;
  std::uint8_t state;
  std::uint8_t padding[3];
};
using PowerJunction = Junction;
using ControlJunction = Junction;

struct Memory {
  float x;
  float y;
  Indexed<std::uint8_t, 4> pointState;  // 1 set, 2 reset, 3 output, 4 supply
  Indexed<float, 4> pointX;
  Indexed<float, 4> pointY;
  std::uint8_t position;  // 1 reset, 2 set
  std::uint8_t padding[3];
};

inline constexpr int SequencerPoints = 22;

// The points of a sequencer: below each step its condition, above it its
// output; four on the left end, two on the right.
namespace seqpoint {
constexpr int Condition(int step) {
  return step;
}
constexpr int Output(int step) {
  return step + 8;
}
inline constexpr int StepOneActive = 17;  // first of the left end's four
inline constexpr int Reset = 18;
inline constexpr int Enable = 19;
inline constexpr int Start = 20;
inline constexpr int SpareOutput = 21;  // read like an output, never set by the sequencer
inline constexpr int EndOfCycle = 22;   // last of the right end's two
}  // namespace seqpoint

struct Sequencer {
  float x;
  float y;
  Indexed<std::uint8_t, SequencerPoints> pointState;
  std::uint8_t padding1[2];
  Indexed<float, SequencerPoints> pointX;
  Indexed<float, SequencerPoints> pointY;
  std::uint8_t currentStep;  // 0 none, else 1 .. stepCount
  std::uint8_t stepCount;    // 2 .. 8
  std::uint8_t padding2[2];
};

inline constexpr int MaxTextLength = 16;

struct TextLabel {
  float x;
  float y;
  std::int32_t size;  // 1 normal, 2 double height
  std::uint8_t length;
  std::uint8_t chars[MaxTextLength];  // Windows-1252
  std::uint8_t padding[3];
};

// The text of a label: its first `length` bytes, at most MaxTextLength.
inline std::string_view LabelText(const TextLabel& label) {
  return {reinterpret_cast<const char*>(label.chars),
          std::min<std::size_t>(label.length, MaxTextLength)};
}

// Components whose attachment points are stored apart from their origin.
template <class Record>
concept HasPointArrays = requires(const Record& r) {
  r.pointX;
};

  // --- the file layout, pinned ---

#define VORN_LAYOUT(T, field, off) static_assert(offsetof(T, field) == (off), #T "." #field)

static_assert(sizeof(Cylinder) == 32);
VORN_LAYOUT(Cylinder, position, 8);
VORN_LAYOUT(Cylinder, pointState, 10);
VORN_LAYOUT(Cylinder, pointX, 12);
VORN_LAYOUT(Cylinder, pointY, 20);
VORN_LAYOUT(Cylinder, kind, 28);
VORN_LAYOUT(Cylinder, padding, 29);

static_assert(sizeof(Valve) == 84);
VORN_LAYOUT(Valve, pointState, 8);
VORN_LAYOUT(Valve, padding1, 15);
VORN_LAYOUT(Valve, pointX, 16);
VORN_LAYOUT(Valve, pointY, 44);
VORN_LAYOUT(Valve, leftActuatorKind, 72);
VORN_LAYOUT(Valve, padding2, 73);
VORN_LAYOUT(Valve, leftActuator, 74);
VORN_LAYOUT(Valve, rightActuatorKind, 76);
VORN_LAYOUT(Valve, padding3, 77);
VORN_LAYOUT(Valve, rightActuator, 78);
VORN_LAYOUT(Valve, valveType, 80);
VORN_LAYOUT(Valve, position, 81);
VORN_LAYOUT(Valve, padding4, 82);

static_assert(sizeof(ValveActuator) == 12);
VORN_LAYOUT(ValveActuator, position, 8);
VORN_LAYOUT(ValveActuator, kind, 9);
VORN_LAYOUT(ValveActuator, padding, 10);

static_assert(sizeof(LineEnd) == 6);
VORN_LAYOUT(LineEnd, kind, 0);
VORN_LAYOUT(LineEnd, padding, 1);
VORN_LAYOUT(LineEnd, index, 2);
VORN_LAYOUT(LineEnd, point, 4);

static_assert(sizeof(CircuitLine) == 116);
VORN_LAYOUT(CircuitLine, x, 0);
VORN_LAYOUT(CircuitLine, y, 4);
VORN_LAYOUT(CircuitLine, vertexCount, 8);
VORN_LAYOUT(CircuitLine, padding1, 10);
VORN_LAYOUT(CircuitLine, vertexX, 12);
VORN_LAYOUT(CircuitLine, vertexY, 56);
VORN_LAYOUT(CircuitLine, state, 100);
VORN_LAYOUT(CircuitLine, padding2, 101);
VORN_LAYOUT(CircuitLine, ends, 102);
VORN_LAYOUT(CircuitLine, padding3, 114);

static_assert(sizeof(Source) == 8);

static_assert(sizeof(ControlElement) == 44);
VORN_LAYOUT(ControlElement, pointState, 8);
VORN_LAYOUT(ControlElement, padding, 11);
VORN_LAYOUT(ControlElement, pointX, 12);
VORN_LAYOUT(ControlElement, pointY, 24);
VORN_LAYOUT(ControlElement, kind, 36);
VORN_LAYOUT(ControlElement, position, 37);
VORN_LAYOUT(ControlElement, reserved, 38);

static_assert(sizeof(Junction) == 12);
VORN_LAYOUT(Junction, state, 8);
VORN_LAYOUT(Junction, padding, 9);

static_assert(sizeof(Memory) == 48);
VORN_LAYOUT(Memory, pointState, 8);
VORN_LAYOUT(Memory, pointX, 12);
VORN_LAYOUT(Memory, pointY, 28);
VORN_LAYOUT(Memory, position, 44);
VORN_LAYOUT(Memory, padding, 45);

static_assert(sizeof(Sequencer) == 212);
VORN_LAYOUT(Sequencer, pointState, 8);
VORN_LAYOUT(Sequencer, padding1, 30);
VORN_LAYOUT(Sequencer, pointX, 32);
VORN_LAYOUT(Sequencer, pointY, 120);
VORN_LAYOUT(Sequencer, currentStep, 208);
VORN_LAYOUT(Sequencer, stepCount, 209);
VORN_LAYOUT(Sequencer, padding2, 210);

static_assert(sizeof(TextLabel) == 32);
VORN_LAYOUT(TextLabel, size, 8);
VORN_LAYOUT(TextLabel, length, 12);
VORN_LAYOUT(TextLabel, chars, 13);
VORN_LAYOUT(TextLabel, padding, 29);

#undef VORN_LAYOUT

}  // namespace vorn
