// The drawing primitives. Positions are circuit units (except DrawEllipse,
// in pixels). They draw on DrawSurface at ZoomFactor: a surface of pixels
// rounds the scaled positions half to even, the SVG surface writes the line,
// ellipse and text figures as they are.
#pragma once

#include <cstdint>
#include <string_view>

#include "render/draw_state.h"
#include "render/pixel_rounding.h"

namespace vorn {

inline constexpr Rgb Red = 0x0000FF;
inline constexpr Rgb Magenta = 0xFF00FF;
inline constexpr Rgb Purple = 0x800080;
inline constexpr Rgb Grey = 0x808080;
inline constexpr Rgb Green = 0x008000;
inline constexpr Rgb Blue = 0xFF0000;
inline constexpr Rgb LightBlue = 0xF0CAA6;

void SetDrawColor(DrawState& d, Rgb colour);
void SetPenStyle(DrawState& d, PenStyle style, int width);
void SetPenMode(DrawState& d, PenMode mode);
void SetFontHeight(DrawState& d, int height);
int FontHeight(const DrawState& d);

void DrawLine(DrawState& d, float x1, float y1, float x2, float y2);
void DrawRect(DrawState& d, float x1, float y1, float x2, float y2);
void DrawDashLine(DrawState& d, float x1, float y1, float x2, float y2);
void DrawCircle(DrawState& d, float x, float y, float r);
void DrawEllipse(DrawState& d, float x1, float y1, float x2, float y2);
void DrawArc(DrawState& d, float cx, float cy, float a0, float a1, float r);
void DrawText(DrawState& d, std::int16_t x, std::int16_t y, std::string_view cp1252);
void FillDot(DrawState& d, Rgb colour, float x, float y);
void FillMarker(DrawState& d, Rgb colour, float x, float y);
void ClearDrawing(DrawState& d);

// The figures of one symbol form a group on the surfaces that keep groups.
void BeginGroup(DrawState& d);
void EndGroup(DrawState& d);
// Whether to draw the aids that belong to no symbol (the dotted reach of a
// cylinder's rod): not on a surface that keeps figures only.
bool ShowsDrawingAids(const DrawState& d);

}  // namespace vorn
