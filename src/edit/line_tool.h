// "Circuit de Puissance" and "Circuit de Commande": drawing the lines that
// join the attachment points of one circuit.
#pragma once

#include <cstdint>
#include <string_view>

#include "workspace/workspace.h"

namespace vorn {

inline constexpr std::string_view PowerLinePrompt =
    "<Circuit de Puissance>  L'origine et l'extrémité sont placées sur les points "
    "d'accrochage , bouton droit = Retour";
inline constexpr std::string_view ControlLinePrompt =
    "<Circuit de  Commande>  L'origine et l'extrémité sont placées sur les points "
    "d'accrochage , bouton droit = Retour";

struct LinePoint {
  float x;
  float y;
};

// Draws lines of the power circuit (power true) or of the control circuit
// until the user cancels, a line gets too long, or the line table is full.
void DrawLines(Workspace& ws, bool power);

// Builds one line in the last record of the circuit's line table. Clears
// carryOn when the user cancelled or the line got too long; the line is then
// left with no vertices.
void DrawOneLine(Workspace& ws, bool power, bool& carryOn);

// Asks for the next point of a line whose previous point is (prevX, prevY).
// While waiting is true (no origin yet) only an attachment point is taken;
// otherwise a click away from every attachment point gives a free corner.
// Taking an attachment point flips waiting. Returns false when cancelled.
bool PickLinePoint(Workspace& ws, bool power, std::int16_t prevX, std::int16_t prevY, bool& waiting,
                   LinePoint& point, LineEnd& end);

}  // namespace vorn
