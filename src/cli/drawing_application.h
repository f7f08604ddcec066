// The GUI application of the commands that draw.
#pragma once

#include <QGuiApplication>

namespace vorn::cli {

// The GUI application the texts of a drawing need. It draws offscreen:
// vorn-cli never needs a display, whatever the environment asks for.
class DrawingApplication {
 public:
  DrawingApplication() : app_(argc_, argv_) {}

 private:
  char name_[9] = "vorn-cli";
  char platformOption_[10] = "-platform";
  char platform_[10] = "offscreen";
  int argc_ = 3;
  char* argv_[4] = {name_, platformOption_, platform_, nullptr};
  QGuiApplication app_;
};

}  // namespace vorn::cli
