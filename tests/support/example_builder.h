// Builds a teaching circuit the way a user would: components through the
// constructors, lines through the line tool itself (one scripted click on the
// origin's attachment point, one per free corner, one on the extremity's
// point), labels as the text tool stores them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "render/blank_surface.h"
#include "support/scripted_host.h"
#include "workspace/workspace.h"

namespace vorn::test {

// A pointer position in the line tool: whole pixels taken as circuit units.
struct Click {
  int x;
  int y;
};

// The attachment points a line end can name.
namespace at {
inline LineEnd Cylinder(int i, int port) {
  return MakeLineEnd(pick::Cylinder, i, port);
}
// Ports 1 .. 5, or the pilots -1 (left) and 0 (right).
inline LineEnd Valve(int i, int point) {
  return MakeLineEnd(pick::Valve, i, point);
}
inline LineEnd PowerSource(int i) {
  return MakeLineEnd(pick::PowerSource, i, 0);
}
inline LineEnd ControlSource(int i) {
  return MakeLineEnd(pick::ControlSource, i, 0);
}
inline LineEnd PowerJunction(int i) {
  return MakeLineEnd(pick::PowerJunction, i, 0);
}
inline LineEnd ControlJunction(int i) {
  return MakeLineEnd(pick::ControlJunction, i, 0);
}
// 1 input, 2 input (the supply of a contact), 3 output.
inline LineEnd Element(int i, int point) {
  return MakeLineEnd(pick::ControlElement, i, point);
}
// 1 set, 2 reset, 3 output, 4 supply.
inline LineEnd Memory(int i, int point) {
  return MakeLineEnd(pick::Memory, i, point);
}
// A timer: 1 signal input, 2 supply, 3 output.
inline LineEnd Timer(int i, int point) {
  return Element(i, point);
}
// A counter (a memory record): 1 count, 2 reset, 3 output, 4 supply.
inline LineEnd Counter(int i, int point) {
  return Memory(i, point);
}
// A flow control (a valve record): 1 under it, towards the valve; 4 above
// it, towards the cylinder's port whose outflow it throttles.
inline LineEnd FlowControl(int i, int port) {
  return Valve(i, port);
}
inline LineEnd Sequencer(int i, int point) {
  return MakeLineEnd(pick::Sequencer, i, point);
}
}  // namespace at

class ExampleBuilder {
 public:
  ExampleBuilder();

  Circuit& circuit() { return ws_->circuit; }

  // The constructors, each returning the index of the new record.
  int Cylinder(std::uint8_t kind, float x, float y);
  int Valve(std::uint8_t valveType, std::uint8_t leftKind, std::uint8_t rightKind, float x,
            float y);
  int Element(std::uint8_t kind, float x, float y);
  int Memory(float x, float y);
  // A timer is a control element of a timer's kind, a counter a memory
  // record, a flow control a valve record: each numbered in its table. The
  // setting is checked against its range, as the "Propriétés" dialog checks it.
  int Timer(std::uint8_t kind, std::uint16_t delay, float x, float y);
  int Counter(std::uint16_t preset, float x, float y);
  int FlowControl(std::uint16_t slowdown, float x, float y);
  int Sequencer(std::uint8_t steps, float x, float y);
  int PowerSource(float x, float y);
  int ControlSource(float x, float y);
  int PowerJunction(float x, float y);
  int ControlJunction(float x, float y);

  // Draws one line with the line tool. Throws std::logic_error when the tool
  // kept no line or attached it elsewhere than to `from` and `to`, so a
  // layout whose clicks land on the wrong point cannot go unnoticed.
  void PowerLine(LineEnd from, std::initializer_list<Click> corners, LineEnd to);
  void ControlLine(LineEnd from, std::initializer_list<Click> corners, LineEnd to);

  // Gives record `index` of table `table` (table::) a name (UTF-8), as the
  // "Propriétés" dialog does; throws std::logic_error when it is refused.
  void Name(int table, int index, std::string_view name);

  // A free text (UTF-8, at most 16 characters once in Windows-1252);
  // size 1 normal, 2 double height.
  void Label(float x, float y, int size, std::string_view text);

 private:
  void Set(int table, int index, std::uint16_t value);
  void Line(bool power, LineEnd from, std::initializer_list<Click> corners, LineEnd to);

  std::unique_ptr<Workspace> ws_ = std::make_unique<Workspace>();
  BlankSurface surface_;
  ScriptedHost host_;
};

}  // namespace vorn::test
