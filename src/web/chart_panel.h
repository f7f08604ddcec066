// "GRAFCET" in the page: the circuit's chart in a panel beside the drawing,
// drawn by the program's own drawing of it (with the editor's selection and,
// during a run, the tokens) on a bitmap of the chart's size that the page
// scrolls when it is larger than the panel.
#pragma once

#include <memory>

#include "bitmap/bitmap_surface.h"
#include "commands/shell_core.h"
#include "model/circuit.h"

namespace vorn {

class ChartPanel {
 public:
  ChartPanel(const ShellCore& core, const Circuit& circuit, TextPainter& text)
      : core_(core), circuit_(circuit), text_(text) {}

  // Hands the page the editor's buttons, from the table the desktop's window shows.
  static void BuildButtons();
  bool Visible() const { return visible_; }
  void Toggle();
  // Draws the chart again when the panel shows it.
  void Refresh();

 private:
  void Draw();

  const ShellCore& core_;
  const Circuit& circuit_;
  TextPainter& text_;
  bool visible_ = false;
  std::unique_ptr<BitmapSurface> picture_;
};

}  // namespace vorn
