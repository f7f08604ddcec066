#include "commands/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "model/file_io.h"

namespace vorn {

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

void ReportBrokenPipes() {
  // The write then returns EPIPE.
  std::signal(SIGPIPE, SIG_IGN);
}

bool WriteStandardOutput(std::string_view text) {
  // Straight to the descriptor, unbuffered: each failure is seen with its
  // reason, where a stream would keep the bytes and report later, if at all.
  while (!text.empty()) {
    const ssize_t n = write(STDOUT_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      std::cerr << "Impossible d'écrire la sortie standard : " << FileErrorText(err) << '\n';
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace vorn
