#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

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
      return "Erreur E/S " + std::to_string(err);
  }
}

namespace {

std::string ErrnoText() {
  return FileErrorText(errno);
}

// The folder a path lies in, as open() and rename() expect it.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a save replaces: a symbolic link is followed so that the link
// stays and its target receives the new contents.
std::string SaveTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;  // dangling: replace the link
  return resolved;
}

// Creates a new, empty file in `folder` under an unused name. The name is
// short whatever the target's name is, so a long but valid target name cannot
// make the temporary name too long.
int CreateTemporary(const std::string& folder, std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/.vorn-" + std::to_string(random()) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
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
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ErrnoText();
  std::vector<std::uint8_t> data(maxBytes);
  std::size_t have = 0;
  while (have < maxBytes) {
    const ssize_t n = read(fd, data.data() + have, maxBytes - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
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
  const std::string target = SaveTarget(path);
  // Renaming over a device, a pipe or a folder would replace it with a plain
  // file (a device node, for root), so only plain files are replaced.
  struct stat old;
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode))
    return FileErrorText(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

  std::string temporary;
  const int fd = CreateTemporary(FolderOf(target), temporary);
  if (fd < 0) return ErrnoText();

  // The replacement keeps the permissions of the file it replaces.
  bool ok =
      (!replacing || fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
  int err = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return FileErrorText(err);
  }

  // Puts the new name on disk too; the file itself already is, so a failure
  // here loses nothing the user could act on.
  const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return std::nullopt;
}

}  // namespace vorn
