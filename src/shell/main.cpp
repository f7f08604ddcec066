// Vorn: draws and runs pneumatic circuit diagrams.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "shell/app_icon.h"
#include "shell/french_translations.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  // Read before the application exists: help and version need no display.
  const vorn::WindowCommandLine commandLine = vorn::ReadWindowCommandLine(argc, argv);
  if (commandLine.request == vorn::CommandLineRequest::Help) {
    std::cout << vorn::WindowHelpText();
    return 0;
  }
  if (commandLine.request == vorn::CommandLineRequest::Version) {
    std::cout << vorn::VersionText("vorn");
    return 0;
  }

  // Qt takes its own options only from the arguments before "--".
  int toolkitArgc = commandLine.toolkitArgumentCount;
  QApplication app(toolkitArgc, argv);
  vorn::InstallFrenchTranslations(app);
  app.setWindowIcon(vorn::AppIcon());
  // The rest, as the bytes the system passed them, names the circuit to open.
  const std::vector<std::string> args = vorn::FileArguments(toolkitArgc, argv, commandLine);
  vorn::MainWindow window(args);
  window.showMaximized();
  return app.exec();
}
