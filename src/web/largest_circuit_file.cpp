// Writes the size in bytes of the largest circuit file (every table full)
// into the file its argument names. The build runs it under node and gives
// the number to the page's service worker, which keeps no lesson file longer
// than a circuit can be: the number comes from the tables themselves.
#include <cstdio>

#include "model/circuit_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: largest_circuit_file OUTPUT\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  const bool written = std::fprintf(out, "%zu\n", vorn::MaxCircuitFileSize()) > 0;
  return std::fclose(out) == 0 && written ? 0 : 1;
}
