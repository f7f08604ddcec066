#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "model/file_replacement.h"

namespace vorn {

std::string FileErrorText(int err) {
  switch (err) {
    case ENOENT:
      return "Fichier introuvable";
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
      return "Nom de fichier incorrect";
    case EMFILE:
    case ENFILE:
      return "Trop de fichiers ouverts";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Accès au fichier refusé";
    case ENOSPC:
    case EDQUOT:
      return "Disque plein";
    default:
      // Other codes keep their number: 5 gives "Erreur E/S 5".
      return "Erreur E/S " + std::to_string(err);
  }
}

std::string NamedFileErrorText(const std::string& path, const std::string& reason) {
  return path + " : " + reason;
}

std::string CannotCreateText(const std::string& path, const std::string& reason) {
  return "Impossible de créer le fichier \"" + path + "\". " + reason;
}

namespace {

// Call it right after the failure, before another system call can change errno.
std::string ErrnoText() {
  return FileErrorText(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so each turn resumes after those already written.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& out) {
  out.clear();
  // Opening never waits (a pipe nobody writes to would hold it forever) and
  // never makes a terminal the program's own; what was opened is then checked,
  // so only a plain file is ever read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return ErrnoText();
  struct stat st;
  int err = 0;
  if (fstat(fd, &st) != 0)
    err = errno;
  else if (S_ISDIR(st.st_mode))
    err = EISDIR;
  else if (!S_ISREG(st.st_mode))
    err = EINVAL;  // a pipe, a device, a socket
  if (err != 0) {
    close(fd);
    return FileErrorText(err);
  }
  // Room for what the file holds now, grown if it grows while it is read: the
  // bound (over a megabyte for a circuit file) is never taken up front.
  constexpr std::size_t MinimumRoom = 4096;
  const auto now = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0));
  std::vector<std::uint8_t> data(std::min(maxBytes, std::max(now + 1, MinimumRoom)));
  std::size_t have = 0;
  while (have < maxBytes) {
    if (have == data.size()) data.resize(std::min(maxBytes, 2 * data.size()));
    const ssize_t n = read(fd, data.data() + have, data.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      close(fd);
      return FileErrorText(err);
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (close(fd) != 0) return ErrnoText();
  data.resize(have);
  out = std::move(data);
  return std::nullopt;
}

std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               std::span<const std::uint8_t> bytes) {
  FileReplacement replacement;
  if (auto error = replacement.Begin(path)) return error;
  // The text is built before the replacement's destructor runs, so its cleanup cannot alter errno
  // first.
  if (!WriteAll(replacement.Descriptor(), bytes)) return ErrnoText();
  // Commit compares this size with the file's and refuses to publish a mismatch.
  return replacement.Commit(bytes.size());
}

}  // namespace vorn
