#include <algorithm>
#include <cctype>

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

PictureFormat PictureFormatOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return PictureFormat::Unknown;
  std::string ext = path.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (ext == "svg") return PictureFormat::Svg;
  if (ext == "png") return PictureFormat::Png;
  return PictureFormat::Unknown;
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
