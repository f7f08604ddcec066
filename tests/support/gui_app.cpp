/*
 * Makes the one Qt application object that a test process shares and undoes language changes
 * between tests. Whichever Ensure function runs first decides the type, since a later call finds
 * an instance and returns.
 */
#include "support/gui_app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>

namespace vorn::test {

namespace {

template <class Application>
void EnsureApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // The zero keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt keeps references to argc and argv for the application's whole life, so they are static.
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

void RemoveTranslations() {
  // Finds translators by parent, so only children of the application object are removed.
  for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QLocale::setDefault(QLocale::c());
}

}  // namespace vorn::test
