#include "sheet/title_block.h"

#include <cstdio>

namespace vorn {

namespace {

constexpr double RowHeight = 26;
// The row the student writes in is taller.
constexpr double NameRowHeight = TitleBlockHeight - 2 * RowHeight;
constexpr double Padding = 6;
constexpr SheetFont TextFont{13, false};
constexpr SheetFont TitleFont{15, true};

// The text inside `cell`, off its edges, shortened in its middle if the cell
// is too narrow for it.
SheetText In(const SheetRect& cell, std::string text, SheetFont font, SheetTextAlign align) {
  return {cell.Adjusted(Padding, Padding / 2, -Padding, -Padding / 2), std::move(text), font, align,
          true};
}

}  // namespace

std::string DateLine(const std::optional<CalendarDate>& date) {
  std::string line = "Date : ";
  if (!date) return line;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%02d/%02d/%04d", date->day, date->month, date->year);
  return line + digits;
}

TitleBlock LayOutTitleBlock(SheetPoint corner, std::string_view title,
                            const std::optional<CalendarDate>& date) {
  const SheetRect block{corner.x - TitleBlockWidth, corner.y - TitleBlockHeight, TitleBlockWidth,
                        TitleBlockHeight};
  const SheetRect titleRow{block.x, block.y, block.width, RowHeight};
  const SheetRect dateRow = titleRow.Translated(0, RowHeight);
  const SheetRect nameRow{dateRow.x, dateRow.Bottom(), block.width, NameRowHeight};
  const double split = block.x + block.width * 0.6;
  const SheetRect name = SheetRect::Between(nameRow.TopLeft(), {split, nameRow.Bottom()});
  const SheetRect form = SheetRect::Between({split, nameRow.y}, nameRow.BottomRight());

  TitleBlock out;
  out.outline = block;
  out.rules = {{dateRow.TopLeft(), dateRow.TopRight()},
               {nameRow.TopLeft(), nameRow.TopRight()},
               {form.TopLeft(), form.BottomLeft()}};
  out.texts = {In(titleRow, std::string(title), TitleFont, SheetTextAlign::Middle),
               In(dateRow, DateLine(date), TextFont, SheetTextAlign::Middle),
               In(name, "Nom :", TextFont, SheetTextAlign::Top),
               In(form, "Classe :", TextFont, SheetTextAlign::Top)};
  return out;
}

void DrawTitleBlock(const TitleBlock& block, SheetSurface& surface) {
  surface.StrokeRect(block.outline, TitleBlockPen);
  for (const SheetLine& rule : block.rules) surface.StrokeLine(rule.from, rule.to, TitleBlockPen);
  for (const SheetText& text : block.texts) surface.Write(text);
}

}  // namespace vorn
