// Selecting with a rubber band, and deleting or moving the selected parts
// together, each as the tool for one part ("Effacer", "Déplacer") does it.
#pragma once

#include <optional>
#include <string>

#include "edit/selection.h"
#include "model/circuit.h"

namespace vorn {

// A rectangle of the drawing in circuit units; its corners in any order.
struct Band {
  float x1;
  float y1;
  float x2;
  float y2;
};

// How far a part reaches beyond its origin and its attachment points, in
// circuit units: the hit radius of a pick, so that a band drawn around what a
// click would hit takes the part.
inline constexpr float PartMargin = 10;

// The components whose box (their origin and attachment points, grown by
// PartMargin) lies entirely inside the band, above their table's pick floor
// as a pick finds them, table by table in record order; then the lines with
// both ends on selected parts.
Selection PartsInBand(const Circuit& c, Band band);

// The box a band must hold to take component `p` (its origin and attachment
// points grown by PartMargin); nothing for a line or a missing record.
std::optional<Band> PartBox(const Circuit& c, SelectedPart p);

// Adds the lines of both tables whose two ends are on parts of `s`.
void AddLinesBetween(const Circuit& c, Selection& s);

// Erases every part of `s` as "Effacer" erases each, the lines attached to
// them going too: the selected lines first, then the components, the highest
// index of each table first so that every other index still names its record.
void DeleteSelection(Circuit& c, const Selection& s);

// Moves every component of `s` by (dx, dy) as "Déplacer" moves each, in the
// order of `s`; each line end on a moved part follows it once. Selected lines
// are not moved as a whole: their ends follow their parts. Returns the French
// message of a refused move, when a part's origin would leave the drawing
// (0..DrawingWidth x 0..DrawingHeight, where a move can drop a part), and
// then changes nothing.
std::optional<std::string> MoveSelection(Circuit& c, const Selection& s, float dx, float dy);

}  // namespace vorn
