// The drawing primitives. Positions are circuit units (except DrawEllipse,
// in pixels). In screen mode they paint DrawSurface, scaled by ZoomFactor and
// rounded half to even; in SVG mode the line, ellipse and text primitives
// append one SVG line to svgText instead.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "render/draw_state.h"

namespace vorn {

inline constexpr Rgb Red = 0x0000FF;
inline constexpr Rgb Magenta = 0xFF00FF;
inline constexpr Rgb Purple = 0x800080;
inline constexpr Rgb Grey = 0x808080;
inline constexpr Rgb Green = 0x008000;
inline constexpr Rgb Blue = 0xFF0000;
inline constexpr Rgb LightBlue = 0xF0CAA6;

// Round(c × zoom) on the exact product, halves to even.
int ToPixel(float c, float zoom);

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

std::string FormatNumber(float v);
std::string FormatInt(std::int16_t v);
std::string XmlEscape(std::string_view text);

}  // namespace vorn
