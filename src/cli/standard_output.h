// Standard output of vorn-cli, written so that a failure to write it (a full
// disk, a closed output) is never taken for success.
#pragma once

#include <string_view>

namespace vorn::cli {

// Makes sure descriptors 0, 1 and 2 are open before the program opens any
// file, so that no file it opens takes one of those numbers and receives what
// is meant for the terminal. A closed one gets /dev/null open for reading
// only, so a closed standard output stays one that cannot be written.
void KeepStandardDescriptors();

// Writes `text` on standard output. On failure prints "Impossible d'écrire la
// sortie standard : REASON" on standard error and returns ExitFileError.
int WriteStandardOutput(std::string_view text);

}  // namespace vorn::cli
