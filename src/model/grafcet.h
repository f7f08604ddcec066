// The circuit's GRAFCET: the control part of a sequence written as the course
// writes it (steps, transitions with their receptivities, actions), linked to
// the circuit by the names of its parts. It is part of the circuit (undo,
// redo, the file's extension block carry it), in fixed arrays so that the
// circuit stays one block of bytes; a circuit without a GRAFCET has no step.
//
// Steps and transitions are numbered from 1 in their arrays, like the
// tables' records; a transition names the steps it leaves and enters by
// those indexes. What a step or a transition shows is its own `number`.
// Texts are UTF-8 (the course's notation needs the arrows of the edges, which
// Windows-1252 lacks; the chart draws those as figures), in its notation: receptivities such as
// "a1.b0", "/a1+X3", "t/X3/5", "=1"; actions such as "A+" (continuous),
// "A+ si a1" (conditional), "M1 := 1" (stored on the step's activation).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorn {

namespace grafcetlimit {
inline constexpr int Steps = 64;
inline constexpr int Transitions = 64;
inline constexpr int ActionsPerStep = 4;
inline constexpr int LinksPerTransition = 8;  // steps left, and steps entered, by one transition
inline constexpr int TextLength = 64;
inline constexpr int Number = 999;  // steps and transitions are numbered from 0 to 999
// Bits of the run state that follow the parts (laid out by src/grafcet): one
// per part a receptivity can read, one per valve actuator an action can feed.
inline constexpr int ReadingBits = 256;
inline constexpr int FeedBits = 128;
}  // namespace grafcetlimit

// Up to TextLength bytes of UTF-8; the bytes past `length` are zero.
struct GrafcetText {
  std::uint8_t length = 0;
  std::array<std::uint8_t, grafcetlimit::TextLength> chars{};
};

struct GrafcetStep {
  std::int16_t number = 0;   // what the square shows; unique in the chart
  std::uint8_t initial = 0;  // 1: active when a run starts, drawn with a double square
  std::uint8_t actionCount = 0;
  std::array<GrafcetText, grafcetlimit::ActionsPerStep> actions{};
};

struct GrafcetTransition {
  std::int16_t number = 0;  // what the bar shows
  std::uint8_t beforeCount = 0;
  std::uint8_t afterCount = 0;
  // Indexes of the steps it leaves (all must be active to enable it) and of
  // those it enters; more than one makes a parallel (ET) divergence or
  // convergence, and several transitions from one step a selection (OU).
  std::array<std::int16_t, grafcetlimit::LinksPerTransition> before{};
  std::array<std::int16_t, grafcetlimit::LinksPerTransition> after{};
  GrafcetText receptivity;
};

// What a run makes of the chart: set when a run starts (the initial
// situation), moved on once per time step, never saved and no change of the
// circuit for the history. The evolution (src/grafcet) keeps here what it
// needs from one time step to the next.
struct GrafcetRunState {
  std::array<std::uint8_t, grafcetlimit::Steps + 1> active{};
  // Time steps since each step became active, for "t/X3/5".
  std::array<std::uint16_t, grafcetlimit::Steps + 1> activeFor{};
  // What the readable parts read as the last time step began, one bit each:
  // the edges "↑m" and "↓m" compare with it.
  std::array<std::uint8_t, grafcetlimit::ReadingBits / 8> readBefore{};
  // The valve actuators (by record number) whose pilots the actions of the
  // situation feed, one bit each, for the propagation of this time step.
  std::array<std::uint8_t, grafcetlimit::FeedBits / 8> fed{};
};

struct Grafcet {
  std::int16_t stepCount = 0;
  std::int16_t transitionCount = 0;
  std::array<GrafcetStep, grafcetlimit::Steps + 1> step{};
  std::array<GrafcetTransition, grafcetlimit::Transitions + 1> transition{};
  GrafcetRunState run;
};

// Whether `text` can be a step's action or a transition's receptivity: at
// most grafcetlimit::TextLength bytes of valid UTF-8 without a zero byte or a
// line break. The file's reader and the chart's editing keep to it.
bool IsGrafcetText(std::string_view text);

// Whether two charts hold the same steps, transitions and texts; the run
// state does not count.
bool SameChart(const Grafcet& a, const Grafcet& b);

}  // namespace vorn
