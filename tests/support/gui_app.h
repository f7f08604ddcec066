// Tests that draw text or use widgets need one QGuiApplication per process.
#pragma once

namespace vorn::test {

// Creates the process's QGuiApplication on the offscreen platform unless an
// application object exists already; it lives until the process ends.
void EnsureGuiApplication();

// The same with a QApplication, which widgets need; call it before any other
// application object is made in the process.
void EnsureWidgetApplication();

// Removes every translator and the default locale a test installed, leaving
// the other tests the untranslated Qt they started with.
void RemoveTranslations();

}  // namespace vorn::test
