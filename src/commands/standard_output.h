// Standard output of the programs' command-line answers (vorn's help and
// version, everything vorn-cli prints there), written so that a failure to
// write it (a full disk, a closed output, a pipe whose reader has gone) is
// never taken for success.
#pragma once

#include <string_view>

namespace vorn {

// Makes sure descriptors 0, 1 and 2 are open before the program opens any
// file, so that no file it opens takes one of those numbers and receives what
// is meant for the terminal. A closed one gets /dev/null open for reading
// only, so a closed standard output stays one that cannot be written.
void KeepStandardDescriptors();

// From now on a write to a pipe whose reader has gone (`vorn-cli trace ... |
// head` once head has its lines) fails like any other write, to be reported,
// instead of ending the program at once without a word.
void ReportBrokenPipes();

// Writes `text` on standard output. On failure prints "Impossible d'écrire la
// sortie standard : REASON" on standard error and returns false.
bool WriteStandardOutput(std::string_view text);

}  // namespace vorn
