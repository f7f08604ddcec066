#include "support/gui_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>

namespace vorn::test {

namespace {

template <class Application>
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vorn-test";
  static char* argv[] = {name, nullptr};
  new Application(argc, argv);  // deliberately never deleted: Qt outlives the tests
}

}  // namespace

void EnsureGuiApplication() {
  EnsureApplication<QGuiApplication>();
}

void EnsureWidgetApplication() {
  EnsureApplication<QApplication>();
}

}  // namespace vorn::test
