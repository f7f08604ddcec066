#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <iostream>

#include "cli/commands.h"
#include "model/circuit_file.h"
#include "model/file_io.h"

namespace vorn::cli {

namespace {

void PrintQtErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::cerr << text.toStdString() << '\n';
}

// The reason the file layer gives for memory it was refused.
bool IsMemoryRefused(const std::string& reason) {
  return reason == FileErrorText(ENOMEM);
}

}  // namespace

void QuietQtNotes() {
  qInstallMessageHandler(PrintQtErrorsOnly);
}

std::optional<std::vector<std::string>> Operands(Args args, const OptionReader& option) {
  std::vector<std::string> operands;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Only the first -- is dropped; after it everything is an operand, so "-- -a.vrn" yields
    // -a.vrn. Before it, even a lone - goes to the option reader.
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

int ReportMemoryRefused() {
  std::cerr << MemoryRefusedText << '\n';
  return ExitFileError;
}

int ReportFileError(const std::string& path, const std::string& text) {
  if (IsMemoryRefused(text)) return ReportMemoryRefused();
  std::cerr << NamedFileErrorText(path, text) << '\n';
  return ExitFileError;
}

int ReportCannotCreate(const std::string& path, const std::string& text) {
  if (IsMemoryRefused(text)) return ReportMemoryRefused();
  std::cerr << CannotCreateText(path, text) << '\n';
  return ExitFileError;
}

bool LoadInput(const std::string& path, Circuit& c, KeptSections* kept) {
  ResetCircuit(c);
  if (auto error = LoadCircuitFile(path, c, kept)) {
    ReportFileError(path, *error);
    return false;
  }
  return true;
}

}  // namespace vorn::cli
