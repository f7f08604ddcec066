#include <QString>
#include <QtGlobal>
#include <iostream>

#include "cli/commands.h"
#include "model/circuit_file.h"

namespace vorn::cli {

namespace {

void PrintQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
}

}  // namespace

void QuietQtNotes() {
  qInstallMessageHandler(PrintQtErrorsOnly);
}

std::optional<std::vector<std::string>> Operands(Args args, const OptionReader& option) {
  std::vector<std::string> operands;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (options && args[i] == "--") {
      options = false;
    } else if (!options || !args[i].starts_with('-')) {
      operands.push_back(args[i]);
    } else if (!option || !option(args, i)) {
      return std::nullopt;
    }
  }
  return operands;
}

bool LoadInput(const std::string& path, Circuit& c) {
  ResetCircuit(c);
  if (auto error = LoadCircuitFile(path, c)) {
    ReportFileError(path, *error);
    return false;
  }
  return true;
}

}  // namespace vorn::cli
