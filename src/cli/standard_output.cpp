#include "cli/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "cli/commands.h"
#include "model/file_io.h"

namespace vorn::cli {

void KeepStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number: fd itself, as those below it are open.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

int WriteStandardOutput(std::string_view text) {
  // Straight to the descriptor, unbuffered: each failure is seen with its
  // reason, where a stream would keep the bytes and report later, if at all.
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      std::cerr << "Impossible d'écrire la sortie standard : " << FileErrorText(err) << '\n';
      return ExitFileError;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return ExitOk;
}

}  // namespace vorn::cli
