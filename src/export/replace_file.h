// Replacing a file without ever destroying it, for writers that create the
// file themselves (libUEMF opens its output by name): they write a temporary
// file next to the target, which is renamed over the target only once it is
// complete and on disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

struct Replacement {
  std::string target;     // the file to replace (a symbolic link is followed)
  std::string temporary;  // an empty new file in the target's folder
};

// Creates the temporary file. A target that exists but is not a plain file
// is refused. Returns the French text of a failure.
std::optional<std::string> BeginReplacement(const std::string& path, Replacement& r);

// Checks that the temporary file holds `expectedSize` bytes, puts it on disk
// and renames it over the target; on failure removes it and returns the
// French text. The replacement keeps the permissions of the file it replaces.
std::optional<std::string> CommitReplacement(const Replacement& r, std::uint64_t expectedSize);

// Removes the temporary file of a replacement that is given up.
void AbandonReplacement(const Replacement& r);

}  // namespace vorn
