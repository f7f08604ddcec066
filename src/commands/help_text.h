// The help of the window program: its keys, what the mouse buttons do in each
// tool and in run mode, and the example lessons. Plain data, in French, shown
// by the help window (F1) and, for the keys, by `vorn --help`.
#pragma once

#include <cstdint>
#include <span>
#include <string>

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

// Which program the help is for: the keys common to every platform's, or
// the desktop window's, which prints the lesson sheet as well.
enum class HelpProgram : std::uint8_t { Common, Desktop };

// The keys of the main window.
std::span<const HelpLine> HelpKeys(HelpProgram program = HelpProgram::Common);

// In order: the keys, the mouse buttons in each tool and in run mode, and
// the example lessons.
std::span<const HelpSection> HelpSections(HelpProgram program = HelpProgram::Common);

// `lines` as text for a terminal: each after `indent` blanks, their meanings
// lined up in one column and wrapped at blanks to stay within `columns`.
std::string HelpLinesAsText(std::span<const HelpLine> lines, int indent, int columns = 79);

}  // namespace vorn
