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

// A save would follow a symbolic link that another user put in a shared
// folder such as the temporary folder.
inline constexpr std::string_view ForeignLinkText =
    "Lien symbolique d'un autre utilisateur dans un dossier partagé";

// The text shown for a failed file operation; err is an errno value.
std::string FileErrorText(int err);

// A failure that names its file, as the circuit file's are reported:
// "plan.vrn : Disque plein".
std::string NamedFileErrorText(const std::string& path, const std::string& reason);
// A file an export could not write: Impossible de créer le fichier "plan.svg". Disque plein
std::string CannotCreateText(const std::string& path, const std::string& reason);

// Reads the file from its start up to its end or up to maxBytes, whichever
// comes first. Only a plain file is read: a folder, a device or a pipe is
// refused at once, without waiting on it. On failure returns the error text
// and leaves `out` empty.
std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& out);

// Writes `bytes` over the file `path` names without ever destroying it: see
// FileReplacement, which also says which symbolic links are followed. On any
// failure whatever `path` held before is left as it was, and nothing is left
// behind.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const std::uint8_t> bytes);

}  // namespace vorn
