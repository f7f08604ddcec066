#include "edit/line_tool.h"

#include <cmath>
#include <cstdlib>

#include "edit/line_points.h"
#include "model/rounding.h"
#include "render/primitives.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

// A click nearer than this to an attachment point takes it.
constexpr double AttachRadius = 6.0;
// The pointer jumps onto a marker between 1 and 4 units away.
constexpr double SnapMin = 1.0;
constexpr double SnapMax = 4.0;
// Free corners that still leave room for the closing corner and the end point.
constexpr int MaxVerticesBeforeEnd = MaxVertices - 2;
constexpr float CrosshairHalf = 150;

// Drawn inverted: drawing it again at the same place erases it. The rubber
// band shows the orthogonal step a click here would add.
void DrawLineCursor(DrawState& d, float x, float y, bool waiting, float lastX, float lastY) {
  SetPenMode(d, PenMode::Invert);
  DrawLine(d, x, y - CrosshairHalf, x, y + CrosshairHalf);
  DrawLine(d, x - CrosshairHalf, y, x + CrosshairHalf, y);
  if (!waiting) {
    if (std::abs(lastX - x) > std::abs(lastY - y))
      DrawLine(d, lastX, lastY, x, lastY);
    else
      DrawLine(d, lastX, lastY, lastX, y);
  }
  SetPenMode(d, PenMode::Copy);
}

// Moves the pointer onto the first marker, in marking order, that is close
// but not already under it.
void SnapToMarker(Workspace& ws) {
  InputState& in = ws.input;
  const PickMarkers& m = ws.app.Markers;
  for (int i = 1; i <= m.count; ++i) {
    const double d = std::hypot(static_cast<double>(m.x[i]) - in.MouseX,
                                static_cast<double>(m.y[i]) - in.MouseY);
    if (d > SnapMin && d < SnapMax) {
      in.MouseX = RoundToInt16(m.x[i]);
      in.MouseY = RoundToInt16(m.y[i]);
      return;
    }
  }
}

CircuitLine& LastLine(Circuit& c, bool power) {
  return power ? c.powerLine[c.powerLine.count] : c.controlLine[c.controlLine.count];
}

void AppendVertex(CircuitLine& line, LinePoint p) {
  ++line.vertexCount;
  line.vertexX[line.vertexCount] = p.x;
  line.vertexY[line.vertexCount] = p.y;
}

bool IsWrongCylinderPort(const Circuit& c, const LineEnd& e) {
  if (e.kind != pick::Cylinder) return false;
  return !CylinderPortOffered(c.cylinder[e.index].kind, e.point);
}

bool Rejected(const Circuit& c, bool power, const CircuitLine& line) {
  if (line.vertexCount == 0) return true;
  const LineEnd& a = line.ends[1];
  const LineEnd& b = line.ends[2];
  const bool sameKind = a.kind == b.kind;
  if (power) {
    if (sameKind && a.kind == pick::PowerSource) return true;
    if (sameKind && a.kind == pick::Valve && a.index == b.index) return true;
    if (sameKind && a.kind == pick::Cylinder) return true;
    return IsWrongCylinderPort(c, a) || IsWrongCylinderPort(c, b);
  }
  if (sameKind && a.kind == pick::ControlSource) return true;
  return sameKind && a.kind == pick::ControlElement && a.index == b.index;
}

}  // namespace

bool PickLinePoint(Workspace& ws, bool power, std::int16_t prevX, std::int16_t prevY, bool& waiting,
                   LinePoint& point, LineEnd& end) {
  Host& host = *ws.host;
  InputState& in = ws.input;
  DrawState& d = ws.draw;
  // The markers and the crosshair are in circuit units, as the pointer's
  // pixel is taken; a finger's pixel is divided by the zoom.
  const FingerInCircuitUnits finger(in, d.ZoomFactor);
  host.SetCursor(CursorShape::Hidden);
  MarkLinePoints(ws, power);

  double best = 100000;
  AttachPoint candidate{};
  std::int16_t x = prevX;
  std::int16_t y = prevY;
  for (;;) {
    DrawLineCursor(d, x, y, waiting, prevX, prevY);
    WaitForInput(ws, x, y);
    SnapToMarker(ws);
    DrawLineCursor(d, x, y, waiting, prevX, prevY);
    x = in.MouseX;
    y = in.MouseY;
    if (in.RightButton) {
      host.SetCursor(CursorShape::Arrow);
      return false;
    }
    if (!in.LeftButton) continue;

    SearchLinePoint(ws.circuit, power, in.MouseX, in.MouseY, best, candidate);
    if (best < AttachRadius) {
      point = {candidate.x, candidate.y};
      end = candidate.end;
      waiting = !waiting;
      break;
    }
    if (!waiting) {
      point = {static_cast<float>(in.MouseX), static_cast<float>(in.MouseY)};
      break;
    }
    // An origin must be attached: a free click before it is ignored.
  }
  host.SetCursor(CursorShape::Arrow);
  SetDrawColor(d, Black);
  return true;
}

void DrawOneLine(Workspace& ws, bool power, bool& carryOn) {
  // The line starts where a finger is, in circuit units.
  const FingerInCircuitUnits finger(ws.input, ws.draw.ZoomFactor);
  ws.host->ShowStatus(power ? Red : Magenta, power ? PowerLinePrompt : ControlLinePrompt);
  CircuitLine& line = LastLine(ws.circuit, power);
  line.vertexCount = 0;
  bool waiting = true;
  bool first = true;
  float lastX = ws.input.MouseX;
  float lastY = ws.input.MouseY;
  LinePoint end{};
  for (;;) {
    if (line.vertexCount > MaxVerticesBeforeEnd) {
      line.vertexCount = 0;
      carryOn = false;
      return;
    }
    LinePoint p;
    LineEnd attached{};
    if (!PickLinePoint(ws, power, RoundToInt16(lastX), RoundToInt16(lastY), waiting, p, attached)) {
      line.vertexCount = 0;
      carryOn = false;
      return;
    }
    if (first) {
      line.ends[1] = attached;
      AppendVertex(line, p);
    }
    if (waiting) {  // the extremity has just been attached
      end = p;
      line.ends[2] = attached;
    }
    if (!first) {
      // Segments are horizontal or vertical; a diagonal click at 45 degrees
      // gives a vertical step.
      if (std::abs(lastX - p.x) > std::abs(lastY - p.y))
        p.y = lastY;
      else
        p.x = lastX;
      DrawLine(ws.draw, p.x, p.y, lastX, lastY);
      AppendVertex(line, p);
    }
    lastX = p.x;
    lastY = p.y;
    if (waiting) {
      DrawLine(ws.draw, p.x, p.y, end.x, end.y);
      AppendVertex(line, end);
      return;
    }
    first = false;
  }
}

void DrawLines(Workspace& ws, bool power) {
  Circuit& c = ws.circuit;
  auto run = [&](auto& table, int limit) {
    bool carryOn = table.count < limit;
    while (carryOn) {
      CircuitLine& line = table.Append();
      line = CircuitLine{};
      DrawOneLine(ws, power, carryOn);
      const bool rejected = Rejected(c, power, line);
      line.x = line.vertexX[1];
      line.y = line.vertexY[1];
      if (rejected) --table.count;
      // Each line can be undone on its own; a rejected one adds no step.
      CompleteChange(ws, ChangeKind::Line);
      if (table.count >= limit) carryOn = false;
    }
  };
  if (power)
    run(c.powerLine, limit::PowerLines);
  else
    run(c.controlLine, limit::ControlLines);
}

}  // namespace vorn
