// Vorn: draws and runs pneumatic circuit diagrams.
#include <QApplication>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/standard_output.h"
#include "shell/app_icon.h"
#include "shell/french_translations.h"
#include "shell/main_window.h"

namespace {

// Help and version as vorn-cli answers them: 0 once written, 1 when standard
// output cannot take them, which is said on standard error.
int Answer(const std::string& text) {
  vorn::ReportBrokenPipes();
  return vorn::WriteStandardOutput(text) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  vorn::KeepStandardDescriptors();
  // Read before the application exists: help and version need no display.
  const vorn::WindowCommandLine commandLine = vorn::ReadWindowCommandLine(argc, argv);
  if (commandLine.request == vorn::CommandLineRequest::Help) return Answer(vorn::WindowHelpText());
  if (commandLine.request == vorn::CommandLineRequest::Version)
    return Answer(vorn::VersionText("vorn"));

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
