// A workspace for the editing tools: drawing goes to a recording surface at
// zoom 1, input comes from a scripted host.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "edit/outline_drag.h"
#include "edit/pick.h"
#include "model/constructors.h"
#include "support/recording_surface.h"
#include "support/scripted_host.h"
#include "workspace/workspace.h"

namespace vorn {

inline void PrintTo(const PickResult& r, std::ostream* os) {
  *os << "{kind " << int{r.kind} << ", index " << r.index << "}";
}

inline void PrintTo(const DragResult& r, std::ostream* os) {
  *os << "{(" << r.x << ", " << r.y << "), kind " << int{r.kind} << "}";
}

}  // namespace vorn

namespace vorn::test {

class EditTest : public ::testing::Test {
 protected:
  EditTest() : host(ws.input) {
    ws.host = &host;
    ws.draw.DrawSurface = &surface;
    ws.draw.ZoomFactor = 1.0f;
  }

  // The circuit tables are large; keep them off the stack.
  std::unique_ptr<Workspace> owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  RecordingSurface surface;
  ScriptedHost host;
};

// A straight two-vertex line whose first segment has its midpoint at (x, y).
template <class LineTable>
void AddStraightLine(LineTable& t, float x, float y) {
  CircuitLine& l = t.Append();
  l = CircuitLine{};
  l.vertexCount = 2;
  l.vertexX[1] = x - 6;
  l.vertexX[2] = x + 6;
  l.vertexY[1] = l.vertexY[2] = y;
  l.x = l.vertexX[1];
  l.y = y;
}

inline void AddLabel(Circuit& c, float x, float y) {
  TextLabel& t = c.textLabel.Append();
  t = TextLabel{};
  t.x = x;
  t.y = y;
  t.size = 1;
}

}  // namespace vorn::test
