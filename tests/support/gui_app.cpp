#include "support/gui_app.h"

#include <QGuiApplication>
#include <cstdlib>

namespace vorn::test {

void EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vorn-test";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);  // deliberately never deleted: Qt outlives the tests
}

}  // namespace vorn::test
