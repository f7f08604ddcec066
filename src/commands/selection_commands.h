// Selecting parts while no tool runs, and acting on the selection: what the
// desktop window and the web page do alike with a click, a rubber band, the
// Delete key and the arrow keys. The selection itself is kept by the shell's
// core, beside the workspace; these functions take it.
#pragma once

#include <optional>
#include <vector>

#include "edit/selection.h"
#include "render/surface.h"
#include "workspace/workspace.h"

namespace vorn {

// An arrow key moves the selection by NudgeStep units, by BigNudgeStep with Shift.
inline constexpr float NudgeStep = 1;
inline constexpr float BigNudgeStep = 15;

// A rectangle of the drawing in pixels, to show a selected part.
struct PixelBox {
  int left;
  int top;
  int right;
  int bottom;

  bool operator==(const PixelBox&) const = default;
};

// A rubber band from pixel `a` to pixel `b` of the drawing: the selection
// becomes the parts entirely inside it and the lines between them.
void SelectInBand(const Workspace& ws, Selection& s, Pixel a, Pixel b);

// A click at pixel `at` of the drawing: the component there becomes the
// selection alone, or with `toggle` (Shift) is added to it or taken from it.
// A click on no component clears the selection (without `toggle`). Returns
// the component hit, if any.
std::optional<SelectedPart> ClickSelect(const Workspace& ws, Selection& s, Pixel at, bool toggle);

// Every part of the drawing a band around it all would take.
void SelectAll(const Workspace& ws, Selection& s);

// Erases the selected parts with the lines on them, as "Effacer" erases
// each, as one change for undo; the selection is then empty. Nothing while
// a tool runs or with nothing selected.
void DeleteSelected(Workspace& ws, Selection& s);

// Moves the selection by (dx, dy) units as "Déplacer" moves each part, as
// one change for undo. A move that would take a part off the drawing is
// refused in a French message and changes nothing. Returns whether it moved.
bool MoveSelected(Workspace& ws, const Selection& s, float dx, float dy);

// The pixel rectangles that show each selected component (lines are shown
// by their parts), at the zoom the drawing has.
std::vector<PixelBox> SelectionOutlines(const Workspace& ws, const Selection& s);

}  // namespace vorn
