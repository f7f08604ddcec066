// Zoom, pan and the colour of the drawing. Zooming changes the scale of the drawing; panning moves
// the circuit itself by rewriting its stored coordinates, within limits that keep the drawing near
// the top-left corner of the image. Both act at once, outside any tool, and end with a full redraw
// (except a zoom already at its limit).
#pragma once

#include "model/circuit.h"
#include "workspace/workspace.h"

namespace vorn {

// Distance of one pan step, in circuit units.
inline constexpr float PanStep = 15.0f;
// A pan step left or up needs the leftmost (topmost) origin beyond this...
inline constexpr float PanLowLimit = 30.0f;
// ...and a step right or down needs it before this.
inline constexpr float PanHighLimit = 300.0f;
// What MinOriginX and MinOriginY give for a circuit without components.
inline constexpr float NoOrigin = 10000.0f;

// "Loupe + ": zooms in by 1.1 while the zoom is at most 3.5.
void ZoomIn(Workspace& ws);
// "Loupe -": zooms out by 1.1 while the zoom is at least 0.9.
void ZoomOut(Workspace& ws);
// "Gauche", "Droite", "Dessus", "Dessous": one pan step when the leftmost
// (topmost) origin allows it, then a redraw. A circuit without any component
// (bare lines at most) has no origin to go by and is not moved.
void PanLeft(Workspace& ws);
void PanRight(Workspace& ws);
void PanUp(Workspace& ws);
void PanDown(Workspace& ws);

// "Noir et blanc": one redraw in black only; the next redraw is in colour again.
void DrawInBlack(Workspace& ws);
// "Couleur"
void DrawInColour(Workspace& ws);

// The smallest origin x (y) of the components, lines and valve actuators
// left out; NoOrigin when there is none.
float MinOriginX(const Circuit& c);
float MinOriginY(const Circuit& c);

// Adds d to every x (y) coordinate the circuit stores: origins, attachment
// points and all the vertices of the lines, used or not.
void ShiftCircuitX(Circuit& c, float d);
void ShiftCircuitY(Circuit& c, float d);

}  // namespace vorn
