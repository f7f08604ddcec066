// Whole-file reading and never-destructive writing, with the French texts of
// the failures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// A read that needed more bytes than the file holds.
inline constexpr std::string_view EndOfFileText = "Lecture au-delà de la fin de fichier";

// The text shown for a failed file operation; err is an errno value.
std::string FileErrorText(int err);

// Reads the file from its start up to its end or up to maxBytes, whichever
// comes first. On failure returns the error text and leaves `out` empty.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& out);

// Writes `bytes` to a temporary file in the folder of `path`, puts it on disk
// and renames it over `path`. On any failure the temporary file is removed and
// whatever `path` held before is left as it was. A symbolic link at `path` is
// followed, so the file it names is the one replaced; anything but a plain
// file there (a folder, a device, a pipe) is refused.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const std::uint8_t> bytes);

}  // namespace vorn
