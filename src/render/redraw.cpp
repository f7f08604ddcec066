#include "render/redraw.h"

#include <algorithm>
#include <string_view>

#include "model/rounding.h"
#include "render/part_name_label.h"
#include "render/primitives.h"

namespace vorn {

namespace {

constexpr int RedrawFontHeight = 10;

// The polyline through the vertices of a power or control line, with the
// current pen. A damaged vertex count never reads past the vertex arrays.
void DrawPolyline(DrawState& d, const CircuitLine& line) {
  // Vertices count from 1 and each segment joins a vertex to the one before it, so a count below 2
  // draws nothing.
  const int count = std::min<int>(line.vertexCount, MaxVertices);
  for (int k = 2; k <= count; ++k) {
    DrawLine(d, line.vertexX[k - 1], line.vertexY[k - 1], line.vertexX[k], line.vertexY[k]);
  }
}

void DrawSource(DrawState& d, const Source& s, Rgb colour, bool blackAndWhite) {
  const Rgb c = blackAndWhite ? Black : colour;
  SetDrawColor(d, c);
  DrawCircle(d, s.x, s.y, 5);
  // The dot sits 0.2 units above the supply's point.
  FillDot(d, c, s.x, static_cast<float>(s.y - 0.2));
  SetDrawColor(d, Black);
}

}  // namespace

// Clears first; DrawCircuit alone paints over whatever the surface already shows.
void Redraw(const Circuit& c, DrawState& d, bool blackAndWhite) {
  ClearDrawing(d);
  DrawCircuit(c, d, blackAndWhite);
}

void DrawCircuit(const Circuit& c, DrawState& d, bool blackAndWhite) {
  const bool bw = blackAndWhite;
  SetFontHeight(d, RedrawFontHeight);
  for (int i = 1; i <= c.powerLine.count; ++i) DrawPowerLine(c, d, i, bw);
  for (int i = 1; i <= c.controlLine.count; ++i) DrawControlLine(c, d, i, bw);
  // Each part's name follows its symbol; a part without one adds nothing.
  for (int i = 1; i <= c.cylinder.count; ++i) {
    DrawCylinder(c, d, i, Black, bw);
    DrawPartName(c, d, table::Cylinder, i);
  }
  for (int i = 1; i <= c.valve.count; ++i) {
    DrawValve(c, d, i, Black, bw);
    DrawPartName(c, d, table::Valve, i);
    DrawPartName(c, d, table::ValveActuator, c.valve[i].leftActuator);
    DrawPartName(c, d, table::ValveActuator, c.valve[i].rightActuator);
  }
  for (int i = 1; i <= c.controlElement.count; ++i) {
    DrawControlElement(c, d, i, Black, bw);
    DrawPartName(c, d, table::ControlElement, i);
  }
  for (int i = 1; i <= c.powerSource.count; ++i) {
    DrawPowerSource(c, d, i, Red, bw);
    DrawPartName(c, d, table::PowerSource, i);
  }
  for (int i = 1; i <= c.controlSource.count; ++i) {
    DrawControlSource(c, d, i, Purple, bw);
    DrawPartName(c, d, table::ControlSource, i);
  }
  for (int i = 1; i <= c.controlJunction.count; ++i) {
    DrawControlJunction(c, d, i, bw);
    DrawPartName(c, d, table::ControlJunction, i);
  }
  for (int i = 1; i <= c.powerJunction.count; ++i) {
    DrawPowerJunction(c, d, i, bw);
    DrawPartName(c, d, table::PowerJunction, i);
  }
  for (int i = 1; i <= c.memory.count; ++i) {
    DrawMemory(c, d, i, Black, bw);
    DrawPartName(c, d, table::Memory, i);
  }
  for (int i = 1; i <= c.sequencer.count; ++i) {
    DrawSequencer(c, d, i, bw);
    DrawPartName(c, d, table::Sequencer, i);
  }
  for (int i = 1; i <= c.textLabel.count; ++i) DrawTextLabel(c, d, i, Black);
  SetFontHeight(d, RedrawFontHeight);
}

void DrawPowerLine(const Circuit& c, DrawState& d, int index, bool blackAndWhite) {
  const PowerLine& line = c.powerLine[index];
  // The pen is widened for this line only and set back to width 1 below; otherwise the control
  // lines drawn next would come out thick too.
  SetPenStyle(d, PenStyle::Solid, 2);
  SetDrawColor(d, !blackAndWhite && line.state == signal::On ? Red : Black);
  DrawPolyline(d, line);
  SetDrawColor(d, Black);
  SetPenStyle(d, PenStyle::Solid, 1);
}

void DrawControlLine(const Circuit& c, DrawState& d, int index, bool blackAndWhite) {
  const ControlLine& line = c.controlLine[index];
  Rgb colour = Black;
  // A state other than these two stays black, as every line does in black and white.
  if (!blackAndWhite) {
    if (line.state == signal::On) colour = Magenta;
    if (line.state == signal::Undetermined) colour = Grey;
  }
  SetDrawColor(d, colour);
  DrawPolyline(d, line);
  SetDrawColor(d, Black);
}

void DrawPowerSource(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite) {
  DrawSource(d, c.powerSource[index], colour, blackAndWhite);
}

void DrawControlSource(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite) {
  DrawSource(d, c.controlSource[index], colour, blackAndWhite);
}

void DrawPowerJunction(const Circuit& c, DrawState& d, int index, bool blackAndWhite) {
  const PowerJunction& j = c.powerJunction[index];
  // The dot is kept in black and white, unlike the connection dots of memories and sequencers,
  // which are left out there.
  FillDot(d, blackAndWhite ? Black : Red, j.x, j.y);
}

void DrawControlJunction(const Circuit& c, DrawState& d, int index, bool blackAndWhite) {
  const ControlJunction& j = c.controlJunction[index];
  FillDot(d, blackAndWhite ? Black : Purple, j.x, j.y);
}

void DrawTextLabel(const Circuit& c, DrawState& d, int index, Rgb colour) {
  const TextLabel& label = c.textLabel[index];
  const float z = d.ZoomFactor;
  SetDrawColor(d, colour);
  // The size is a 32-bit field a file may fill with anything: the height is
  // worked out in double, so that nothing wraps, and kept within what a
  // surface draws. The record keeps its value.
  const double size = label.size;
  // A label of size 2 at zoom 1.1 gives 17.6, rounded to 18, plus 4: a height of 22 pixels.
  const double height = std::nearbyint(8.0 * size * static_cast<double>(z)) + 4.0;
  constexpr double Limit = MaxFontHeight;
  SetFontHeight(d, static_cast<int>(std::clamp(height, -Limit, Limit)));
  // The top edge is raised by 6 units per size step plus 4, so size 2 starts 16 units above the
  // label's point. The font height must be set before this call, as the SVG surface reads it to
  // place the baseline.
  DrawText(d, RoundToInt16(label.x), RoundToInt16(label.y - 6.0 * size - 4.0), LabelText(label));
  // Leaves 8 units at the current zoom, 9 pixels at 1.1, not the height that was set before the
  // call.
  SetFontHeight(d, ToPixel(8, z));
  SetDrawColor(d, Black);
}

}  // namespace vorn
