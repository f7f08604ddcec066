// How a lesson sheet lays out the phase diagram of a run, decided before
// anything is painted, in the sheet's pixels (a 96-dpi screen's, the
// drawing's own). A run the sheet can show whole with readable letters is
// shown whole, as large as its room allows keeping its proportions, up to
// twice its size. Otherwise the letters keep a readable size and the
// diagram fills its room both ways: the step width and the number of steps
// fill it across (the run's last steps when not all of them fit, which a
// caption says: "pas 99 891 à 100 000"), the tracks stretched down fill it
// from top to bottom; tracks too many for one page are spread over pages
// of their own, each with the step axis under it. A diagram whose tracks do
// not fit beside the circuit takes such pages instead. Whatever the run's
// length, a page holds at most the steps that fit its width.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "diagram/diagram_drawing.h"
#include "diagram/placed_rows_canvas.h"

namespace vorn {

enum class DiagramPlace : std::uint8_t { BesideCircuit, OwnPage };

// The heading "Diagramme des phases" above the plot, and the line under it
// that holds the caption when there is one.
inline constexpr double SheetHeadingHeight = 22;
inline constexpr double SheetCaptionHeight = 16;

// Room on the sheet, in its pixels.
struct SheetArea {
  double width = 0;
  double height = 0;
};

inline constexpr double SheetPixelsPerMm = 96 / 25.4;
// A line of the diagram's text is at least 2.5 mm high on paper: letters of
// about 6 points, the smallest that print reads well at arm's length.
inline constexpr double DiagramMinTextMm = 2.5;
inline constexpr double DiagramMinReadableScale =
    DiagramMinTextMm * SheetPixelsPerMm / DiagramTextHeight;
// A diagram of a few steps is not blown up beyond twice its size.
inline constexpr double DiagramMaxSheetScale = 2.0;

// One page's part of the diagram: the rows of the drawing it shows and where.
struct SheetDiagramPage {
  std::vector<PlacedRows> rows;
  int height = 0;  // of the page's picture, in the diagram's pixels
  // What the heading adds, in Windows-1252: the steps shown when they are
  // not all the run's, the part when the tracks take several pages; empty
  // for a whole diagram on one page.
  std::string caption;
};

struct SheetDiagramLayout {
  DiagramPlace place = DiagramPlace::BesideCircuit;
  // Where the plot begins, below the top of the diagram's room: under the
  // heading, and under the caption when the pages have one.
  double plotTop = SheetHeadingHeight;
  // Sheet pixels per diagram pixel, across and down (the stretch of the
  // tracks aside), so that texts keep their shape.
  double scale = 1;
  // The steps shown and their width; the picture's width.
  DiagramView view;
  std::vector<SheetDiagramPage> pages;  // one, beside the circuit
};

// The diagram of a run of `steps` steps whose drawing has `rows`, in the
// place the user asked for: `beside` is the room right of the circuit,
// `ownPage` that of a page of its own, both with the heading.
SheetDiagramLayout LayOutSheetDiagram(int steps, const DiagramTrackRows& rows, DiagramPlace wanted,
                                      SheetArea beside, SheetArea ownPage);

// "pas 99 891 à 100 000": the steps from `first` to `last`, their thousands
// apart by a no-break space, in Windows-1252.
std::string StepRangeCaption(int first, int last);

}  // namespace vorn
