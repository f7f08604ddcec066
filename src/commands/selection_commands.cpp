#include "commands/selection_commands.h"

#include <cmath>
#include <string>

#include "edit/pick.h"
#include "edit/selection_ops.h"
#include "workspace/history.h"
#include "workspace/tool_mode.h"

namespace vorn {

namespace {

float Zoom(const Workspace& ws) {
  return ws.draw.ZoomFactor > 0 ? ws.draw.ZoomFactor : 1.0F;
}

// The caption of the message that refuses a move of the selection.
constexpr std::string_view RefusedCaption = "(pas) Vorn";

}  // namespace

void SelectInBand(const Workspace& ws, Selection& s, Pixel a, Pixel b) {
  const float zoom = Zoom(ws);
  s = PartsInBand(ws.circuit, {static_cast<float>(a.x) / zoom, static_cast<float>(a.y) / zoom,
                               static_cast<float>(b.x) / zoom, static_cast<float>(b.y) / zoom});
}

std::optional<SelectedPart> ClickSelect(const Workspace& ws, Selection& s, Pixel at, bool toggle) {
  const std::optional<PickResult> hit = PartAt(ws, at.x, at.y);
  if (!hit) {
    if (!toggle) s.Clear();
    return std::nullopt;
  }
  const SelectedPart part{hit->kind, hit->index};
  if (toggle) {
    s.Toggle(part);
  } else {
    s.Clear();
    s.Add(part);
  }
  return part;
}

void SelectAll(const Workspace& ws, Selection& s) {
  // A band beyond the drawing on every side, margins included.
  constexpr float Beyond = 2 * PartMargin;
  s = PartsInBand(ws.circuit, {-Beyond, -Beyond, static_cast<float>(DrawingWidth) + Beyond,
                               static_cast<float>(DrawingHeight) + Beyond});
}

void DeleteSelected(Workspace& ws, Selection& s) {
  if (ws.app.ToolActive || s.Empty()) return;
  const Selection erased = s;
  s.Clear();
  RunTool(ws, ChangeKind::Erase, [&ws, &erased] {
    DeleteSelection(ws.circuit, erased);
    ws.app.CircuitModified = true;
  });
}

bool MoveSelected(Workspace& ws, const Selection& s, float dx, float dy) {
  if (ws.app.ToolActive || s.Empty()) return false;
  // Tried on a copy first: a refusal leaves the circuit and the history as
  // they were, without entering a tool.
  Circuit moved = ws.circuit;
  if (const std::optional<std::string> refused = MoveSelection(moved, s, dx, dy)) {
    ws.host->MessageBox(*refused, RefusedCaption, MessageIcon::Exclamation);
    return false;
  }
  RunTool(ws, ChangeKind::Move, [&ws, &moved] {
    ws.circuit = moved;
    ws.app.CircuitModified = true;
  });
  return true;
}

std::vector<PixelBox> SelectionOutlines(const Workspace& ws, const Selection& s) {
  const float zoom = Zoom(ws);
  std::vector<PixelBox> boxes;
  for (SelectedPart p : s.parts)
    if (const std::optional<Band> b = PartBox(ws.circuit, p))
      boxes.push_back(
          {static_cast<int>(std::floor(b->x1 * zoom)), static_cast<int>(std::floor(b->y1 * zoom)),
           static_cast<int>(std::ceil(b->x2 * zoom)), static_cast<int>(std::ceil(b->y2 * zoom))});
  return boxes;
}

}  // namespace vorn
