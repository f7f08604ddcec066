// Copy and paste as circuits: the selected parts, with the lines between
// them, taken out into a small circuit of their own, and such a circuit
// appended to another, shifted. The platforms carry the small circuit on the
// clipboard (commands/clipboard_text.h gives it as JSON text).
#pragma once

#include <optional>
#include <string>

#include "edit/selection.h"
#include "model/circuit.h"

namespace vorn {

// A circuit holding only the selected parts, table by table in the order of
// their indexes in `c`, with their names and settings (not their run state):
// a valve with its two actuator records, a line when both its ends are on
// selected parts, or when it is selected itself and each of its ends is free
// or on a selected part. Line ends and valves' actuators are renumbered to
// the copy. Selected entries naming no record of `c` are left out.
Circuit CopyOfSelection(const Circuit& c, const Selection& selection);

// Appends every record of `copy` to the tables of `c`, moved by (dx, dy),
// line ends and actuators renumbered to the appended records. A name that
// already names a part of `c` is given the suffix "_n" with the smallest n
// from 2 that makes it free ("a0" becomes "a0_2", then "a0_3"; a name that
// already ends in "_n" counts on from it: "a0_2" becomes "a0_3"), its start cut
// so that it keeps within the 16 characters of a name. Refused with a French
// text, leaving `c` as it was, when a table would go over what the appending
// commands allow (model/circuit.h, limit::) or a coordinate would leave the
// 16-bit range of the drawing's positions. When `pasted` is given, it gets the
// appended parts, as a selection of `c`.
std::optional<std::string> PasteCopy(Circuit& c, const Circuit& copy, double dx, double dy,
                                     Selection* pasted = nullptr);

}  // namespace vorn
