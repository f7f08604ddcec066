// The full redraw and the drawers of every component.
#pragma once

#include <cstdint>

#include "model/circuit.h"
#include "render/draw_state.h"

namespace vorn {

void Redraw(const Circuit& c, DrawState& d, bool blackAndWhite);
void DrawCircuit(const Circuit& c, DrawState& d, bool blackAndWhite);

void DrawPowerLine(const Circuit& c, DrawState& d, int index, bool blackAndWhite);
void DrawControlLine(const Circuit& c, DrawState& d, int index, bool blackAndWhite);
void DrawPowerSource(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite);
void DrawControlSource(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite);
void DrawPowerJunction(const Circuit& c, DrawState& d, int index, bool blackAndWhite);
void DrawControlJunction(const Circuit& c, DrawState& d, int index, bool blackAndWhite);
void DrawTextLabel(const Circuit& c, DrawState& d, int index, Rgb colour);

void DrawCylinder(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite);
void DrawValve(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite);
// A timer or a counter shows its setting; during a run, `run` is the run
// state its symbol shows (its count against its setting, its output), which
// run mode passes. Outside a run it is null, and so for every other kind.
void DrawControlElement(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite,
                        const ElementRunState* run = nullptr);
// The palette and run mode draw memories in this colour (a red of 15, hardly
// told from black); the full redraw draws them black.
inline constexpr Rgb MemoryColour = 15;
void DrawMemory(const Circuit& c, DrawState& d, int index, Rgb colour, bool blackAndWhite,
                const ElementRunState* run = nullptr);
void DrawSequencer(const Circuit& c, DrawState& d, int index, bool blackAndWhite);
// The step lamps of a sequencer; screen only.
void DrawStepIndicators(const Circuit& c, DrawState& d, int index);

// Shared by the cylinder and valve symbols.
void DrawSpring(DrawState& d, int direction, float x0, float yc, float x1, float height);
void DrawExhaust(DrawState& d, float x, float y);

// The vertical spring under a contact element.
void DrawSpringVertical(DrawState& d, int direction, float xc, float y0, float y1, float width);

}  // namespace vorn
