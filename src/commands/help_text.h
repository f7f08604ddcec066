// The help of the window program and of the page: their keys, what the mouse
// buttons (and, in the page, fingers and the toolbar's buttons) do in each
// tool and in run mode, and the example lessons. Plain data, in French, shown
// by the help window (F1), the page's help and, for the keys, `vorn --help`.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "commands/key_table.h"

namespace vorn {

inline constexpr const char* HelpWindowTitle = "Aide de Vorn";

// One line of the help: a key, a tool or a file, and what it does.
struct HelpLine {
  const char* what;
  const char* meaning;
};

struct HelpSection {
  const char* title;
  const char* note;  // a sentence before the lines, or null
  std::span<const HelpLine> lines;
};

// Which program the help is for: the desktop window or the web page.
using HelpProgram = Platform;

// The keys of the program, from the table of keys.
std::span<const HelpLine> HelpKeys(HelpProgram program);

// In order: the keys, the page's toolbar (in the page), the mouse buttons in
// each tool and in run mode, and the example lessons.
std::span<const HelpSection> HelpSections(HelpProgram program);

// `lines` as text for a terminal: each after `indent` blanks, their meanings
// lined up in one column and wrapped at blanks to stay within `columns`.
std::string HelpLinesAsText(std::span<const HelpLine> lines, int indent, int columns = 79);

}  // namespace vorn
