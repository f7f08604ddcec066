// The "Bibliothèque": every kind of part the user can place, grouped by
// family, each with its French name and a line that tells a student what it
// does. An entry is one sample of the palette, named by its pick kind and its
// number in its group, so that a part chosen here is exactly the part the
// palette places; or one of the parts that only the library offers, placed
// the same way. Both shells list these entries and the help names them.
#pragma once

#include <cstdint>
#include <span>

#include "model/circuit.h"
#include "model/kinds.h"
#include "render/surface.h"
#include "workspace/workspace.h"

namespace vorn {

inline constexpr const char* LibraryTitle = "Bibliothèque";

enum class LibraryFamily : std::uint8_t {
  Sources,
  Valves,
  Cylinders,
  SensorsAndButtons,
  Logic,
  TimersAndCounters,
  SpeedControl,
};

// The parts the palette does not offer.
enum class LibraryPart : std::uint8_t {
  PaletteSample,  // the entry's sample of the palette
  OnDelayTimer,
  OffDelayTimer,
  Counter,
  FlowControl,
};

struct LibraryEntry {
  LibraryFamily family;
  std::uint8_t kind;  // a pick:: code: the palette's group, or the part's table
  int item;           // the sample's number in its group, from 1; 0 for a part of the library's own
  const char* name;   // UTF-8
  const char* description;  // UTF-8, one line
  LibraryPart part = LibraryPart::PaletteSample;
};

// Every entry, family by family in the order the library shows them.
std::span<const LibraryEntry> LibraryEntries();
// The entry at `index` of LibraryEntries, or null.
const LibraryEntry* LibraryEntryAt(int index);
// The French title of a family (UTF-8).
const char* LibraryFamilyName(LibraryFamily family);

// Draws the entry's symbol with the program's own drawers, as large as fits
// at most at the drawing's start zoom, centred on `surface`, which the caller
// has cleared to white.
void DrawLibrarySymbol(const LibraryEntry& entry, Surface& surface);

// The placing step of "Nouveau Composant" for the entry: its outline follows
// the pointer, a click places the part, a cancel places nothing. A table with
// no room left for it places nothing and says so.
void PlaceLibraryEntry(Workspace& ws, const LibraryEntry& entry);

}  // namespace vorn
