#include "cli/commands.h"
#include "model/file_io.h"
#include "model/file_replacement.h"

namespace vorn::cli {

std::optional<std::string> OutputRefusal(const std::string& path) {
  // The very steps of a write up to its first byte; the replacement, never
  // committed, is given up when it goes.
  FileReplacement probe;
  return probe.Begin(path);
}

int WriteExportFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto error = WriteFileAtomically(path, bytes)) return ReportCannotCreate(path, *error);
  return ExitOk;
}

int WritePictureFile(const std::string& path,
                     const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) return ReportMemoryRefused();
  return WriteExportFile(path, *bytes);
}

}  // namespace vorn::cli
