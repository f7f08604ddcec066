/*
 * Replaces a file in two steps around a writer that fills a temporary file by name.
 * BeginReplacement resolves the target and creates the empty temporary, the caller writes to
 * r.temporary, and CommitReplacement checks, syncs and renames it. A caller that gives up in
 * between calls AbandonReplacement; both steps already clean up after their own failures. The
 * Replacement struct carries the two paths from one step to the next.
 */
#include "export/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "model/file_io.h"

namespace vorn {

namespace {

// "plan.emf" gives ".", "/plan.emf" gives "/" and "/a/plan.emf" gives "/a". The temporary must
// share the target's folder because rename cannot cross file systems.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A symbolic link stays and its target receives the new contents, as with
// the other files the program writes.
std::string Resolve(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

}  // namespace

std::optional<std::string> BeginReplacement(const std::string& path, Replacement& r) {
  r.target = Resolve(path);
  // Cleared first, so abandoning after an early failure removes nothing.
  r.temporary.clear();
  struct stat old;
  const bool replacing = stat(r.target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode))
    return FileErrorText(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);

  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = FolderOf(r.target) + "/.vorn-" + std::to_string(random()) + ".tmp";
    // O_EXCL refuses a name that already exists, link or file, and the loop then draws another
    // number. Mode 0666 is cut down by the umask and stands when there is no old file to copy
    // permissions from.
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return FileErrorText(errno);
    }
    r.temporary = name;
    const bool ok = !replacing || fchmod(fd, old.st_mode & 07777) == 0;
    // Saved before close, which may overwrite errno.
    const int err = errno;
    close(fd);
    if (!ok) {
      AbandonReplacement(r);
      return FileErrorText(err);
    }
    return std::nullopt;
  }
  return FileErrorText(EEXIST);
}

std::optional<std::string> CommitReplacement(const Replacement& r, std::uint64_t expectedSize) {
  // The writer may not have checked the closing of its file, so what reached
  // the file is checked here.
  const int fd = open(r.temporary.c_str(), O_RDONLY | O_CLOEXEC);
  int err = fd < 0 ? errno : 0;
  if (fd >= 0) {
    struct stat st;
    if (fstat(fd, &st) != 0)
      err = errno;
    else if (static_cast<std::uint64_t>(st.st_size) != expectedSize)
      err = EIO;
    else if (fsync(fd) != 0)
      err = errno;
    // An earlier error is kept in preference to one from close.
    if (close(fd) != 0 && err == 0) err = errno;
  }
  // Renamed only after fsync succeeded, so the target's name does not come to point at contents
  // not yet on disk.
  if (err == 0 && rename(r.temporary.c_str(), r.target.c_str()) != 0) err = errno;
  if (err != 0) {
    AbandonReplacement(r);
    return FileErrorText(err);
  }
  // Syncing the folder makes the rename itself durable. Its result is ignored because the target
  // has already been replaced.
  const int folder = open(FolderOf(r.target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return std::nullopt;
}

void AbandonReplacement(const Replacement& r) {
  if (!r.temporary.empty()) unlink(r.temporary.c_str());
}

}  // namespace vorn
