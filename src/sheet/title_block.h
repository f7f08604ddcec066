// The title block of a lesson sheet, in the lower right corner as on
// technical drawings: the sheet's title, the date, and the lines "Nom :" and
// "Classe :" left empty for the student.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/sheet_geometry.h"
#include "sheet/sheet_surface.h"

namespace vorn {

// Its size, in the sheet's pixels.
inline constexpr double TitleBlockWidth = 360;
inline constexpr double TitleBlockHeight = 90;

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct SheetLine {
  SheetPoint from;
  SheetPoint to;
  bool operator==(const SheetLine&) const = default;
};

struct TitleBlock {
  SheetRect outline;
  // Under the title, under the date, and between "Nom :" and "Classe :".
  std::vector<SheetLine> rules;
  // The title, the date, "Nom :" and "Classe :".
  std::vector<SheetText> texts;
};

// Its outline and its rules are this wide.
inline constexpr double TitleBlockPen = 1;

// The block with its lower right corner at `corner`, for a sheet of that
// title (UTF-8) and date; without a date, the date's line is left to fill in.
TitleBlock LayOutTitleBlock(SheetPoint corner, std::string_view title,
                            const std::optional<CalendarDate>& date);

void DrawTitleBlock(const TitleBlock& block, SheetSurface& surface);

// "Date : 04/01/2027".
std::string DateLine(const std::optional<CalendarDate>& date);

}  // namespace vorn
