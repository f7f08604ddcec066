// Vorn: draws and runs pneumatic circuit diagrams.
#include <QApplication>
#include <string>
#include <vector>

#include "shell/app_icon.h"
#include "shell/french_translations.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vorn::InstallFrenchTranslations(app);
  app.setWindowIcon(vorn::AppIcon());
  // QApplication has taken its own options out of argv; the rest, as the
  // bytes the system passed them, names the circuit to open.
  const std::vector<std::string> args(argv + 1, argv + argc);
  vorn::MainWindow window(args);
  window.showMaximized();
  return app.exec();
}
