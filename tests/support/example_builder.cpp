#include "support/example_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "edit/line_tool.h"
#include "model/constructors.h"
#include "model/cp1252.h"
#include "model/part_names.h"
#include "model/part_settings.h"
#include "support/circuit_fixtures.h"

namespace vorn::test {

namespace {

// Where the pointer goes to take an attachment point: the nearest pixel.
Click ClickOn(const Circuit& c, const LineEnd& e) {
  // Rounding moves the click by at most half a unit on each axis: a point at (247.8, 350) is
  // clicked at (248, 350). The tool must still find the point from there, which Line checks
  // afterwards.
  const std::optional<LinePoint> p = PositionOfEnd(c, e);
  if (!p) throw std::logic_error("a line end must name an attachment point of a record");
  return {static_cast<int>(std::lround(p->x)), static_cast<int>(std::lround(p->y))};
}

// Compares only the fields that name the attachment; LineEnd has one more, left out here.
bool SameEnd(const LineEnd& a, const LineEnd& b) {
  return a.kind == b.kind && a.index == b.index && a.point == b.point;
}

std::string Describe(const LineEnd& e) {
  std::ostringstream s;
  // The kind is a std::uint8_t, which a stream would print as a character, hence the int.
  s << "(kind " << int{e.kind} << ", index " << e.index << ", point " << e.point << ")";
  return s.str();
}

}  // namespace

// The host takes its input from the workspace, so ws_ must stay declared before host_: members are
// initialised in declaration order.
ExampleBuilder::ExampleBuilder() : host_(ws_->input) {
  ws_->host = &host_;
  ws_->draw.DrawSurface = &surface_;
  ResetCircuit(ws_->circuit);
}

int ExampleBuilder::Cylinder(std::uint8_t kind, float x, float y) {
  AddCylinder(circuit(), kind, x, y);
  return circuit().cylinder.count;
}

int ExampleBuilder::Valve(std::uint8_t valveType, std::uint8_t leftKind, std::uint8_t rightKind,
                          float x, float y) {
  AddValve(circuit(), valveType, leftKind, rightKind, x, y, 1);
  return circuit().valve.count;
}

int ExampleBuilder::Element(std::uint8_t kind, float x, float y) {
  AddControlElement(circuit(), kind, 1, x, y);
  return circuit().controlElement.count;
}

int ExampleBuilder::Memory(float x, float y) {
  AddMemory(circuit(), 1, x, y);  // placed reset, as the palette places it
  return circuit().memory.count;
}

int ExampleBuilder::Timer(std::uint8_t kind, std::uint16_t delay, float x, float y) {
  const int i = Element(kind, x, y);
  Set(table::ControlElement, i, delay);
  return i;
}

int ExampleBuilder::Counter(std::uint16_t preset, float x, float y) {
  AddCounter(circuit(), x, y);
  Set(table::Memory, circuit().memory.count, preset);
  return circuit().memory.count;
}

int ExampleBuilder::FlowControl(std::uint16_t slowdown, float x, float y) {
  AddFlowControl(circuit(), x, y);
  Set(table::Valve, circuit().valve.count, slowdown);
  return circuit().valve.count;
}

void ExampleBuilder::Set(int table, int index, std::uint16_t value) {
  const SettingInfo* setting = SettingOfPart(circuit(), table, index);
  if (!setting) throw std::logic_error("this part has no setting");
  if (!InRange(*setting, value)) throw std::logic_error(SettingRangeMessage(*setting));
  SettingsOfPart(circuit(), table, index)->value = value;
}

void ExampleBuilder::Name(int table, int index, std::string_view name) {
  if (const std::optional<std::string> refused = SetPartName(circuit(), table, index, name))
    throw std::logic_error(*refused);
}

int ExampleBuilder::Sequencer(std::uint8_t steps, float x, float y) {
  AddSequencer(circuit(), steps, x, y);
  return circuit().sequencer.count;
}

int ExampleBuilder::PowerSource(float x, float y) {
  AddPowerSource(circuit(), x, y);
  return circuit().powerSource.count;
}

int ExampleBuilder::ControlSource(float x, float y) {
  AddControlSource(circuit(), x, y);
  return circuit().controlSource.count;
}

int ExampleBuilder::PowerJunction(float x, float y) {
  AddPowerJunction(circuit(), x, y);
  return circuit().powerJunction.count;
}

int ExampleBuilder::ControlJunction(float x, float y) {
  AddControlJunction(circuit(), x, y);
  return circuit().controlJunction.count;
}

void ExampleBuilder::PowerLine(LineEnd from, std::initializer_list<Click> corners, LineEnd to) {
  Line(true, from, corners, to);
}

void ExampleBuilder::ControlLine(LineEnd from, std::initializer_list<Click> corners, LineEnd to) {
  Line(false, from, corners, to);
}

// Queues the whole gesture first, then runs the tool once to consume it. Three checks follow: no
// event left over, exactly one line more, and both ends attached as asked.
void ExampleBuilder::Line(bool power, LineEnd from, std::initializer_list<Click> corners,
                          LineEnd to) {
  Circuit& c = circuit();
  // Reads the count anew at each call, so the same lambda serves before and after drawing.
  auto lineCount = [&] { return power ? c.powerLine.count : c.controlLine.count; };
  const int before = lineCount();

  const Click origin = ClickOn(c, from);
  host_.Click(origin.x, origin.y);
  for (const Click& corner : corners) host_.Click(corner.x, corner.y);
  const Click extremity = ClickOn(c, to);
  host_.Click(extremity.x, extremity.y);
  // The tool then waits for the next line's origin: a right press ends it.
  host_.Down(0, 0, MouseButton::Right);
  DrawLines(*ws_, power);

  std::ostringstream where;
  where << (power ? "power" : "control") << " line from " << Describe(from) << " to "
        << Describe(to);
  if (host_.PendingEvents() != 0)
    throw std::logic_error(where.str() + ": the tool ended before the last click");
  if (lineCount() != before + 1) throw std::logic_error(where.str() + ": the tool kept no line");
  const CircuitLine& line = power ? c.powerLine[before + 1] : c.controlLine[before + 1];
  // A click can land on a neighbouring point and still give a line, so the ends are compared and
  // not just the count.
  if (!SameEnd(line.ends[1], from) || !SameEnd(line.ends[2], to))
    throw std::logic_error(where.str() + ": attached to " + Describe(line.ends[1]) + " and " +
                           Describe(line.ends[2]));
}

void ExampleBuilder::Label(float x, float y, int size, std::string_view text) {
  // Converted before the length check, because the limit counts stored bytes: "Séquenceur 4 pas"
  // takes 17 bytes in UTF-8 but 16 in Windows-1252, and so fits.
  const std::string bytes = Utf8ToCp1252(text);
  if (bytes.empty() || bytes.size() > MaxTextLength)
    throw std::logic_error("a label holds 1 to 16 characters: " + std::string(text));
  TextLabel& label = circuit().textLabel.Append();
  label = TextLabel{};
  label.x = x;
  label.y = y;
  label.size = size;
  label.length = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), label.chars);
}

}  // namespace vorn::test
