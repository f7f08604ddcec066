/*
 * Writes bytes already in memory to a file and turns a failure into a message and an exit status.
 */
#include <cerrno>
#include <iostream>

#include "cli/commands.h"
#include "model/file_io.h"

namespace vorn::cli {

int WriteExportFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (auto error = WriteFileAtomically(path, bytes)) {
    std::cerr << CannotCreateText(path, *error) << '\n';
    return ExitFileError;
  }
  return ExitOk;
}

int WritePictureFile(const std::string& path,
                     const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) {
    // No system call failed here, so ENOMEM is passed explicitly instead of errno.
    std::cerr << CannotCreateText(path, FileErrorText(ENOMEM)) << '\n';
    return ExitFileError;
  }
  return WriteExportFile(path, *bytes);
}

}  // namespace vorn::cli
