// The circuit written as an SVG file, built line by line on an SVG surface
// from a black-and-white redraw at zoom 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/circuit.h"
#include "render/draw_state.h"
#include "render/svg_surface.h"

namespace vorn {

// The five header lines, with the time of day as the header shows it.
void AppendSvgHeader(SvgSurface& svg, std::string_view timeText);
// The elements of every component, in drawing order, drawn with `d` on `svg`,
// and the closing tag. The caller has set the zoom to 1.
void AppendSvgBody(const Circuit& c, DrawState& d, SvgSurface& svg);

// The bytes of the SVG file of a circuit, exactly as the menu command writes
// them at the given time of day ("HH:MM:SS").
std::string SvgFileBytes(const Circuit& c, std::string_view timeText);

// Lines joined with a carriage return and a line feed after each.
std::string JoinCrLf(const std::vector<std::string>& lines);

// A fraction of a day, 0 <= t < 1, as "HH:MM:SS".
std::string FormatTimeOfDay(double dayFraction);

// The path with the extension of its file name replaced by `extension`
// (".svg"), or with `extension` appended when the file name has none.
std::string ChangeFileExtension(const std::string& path, std::string_view extension);

}  // namespace vorn
