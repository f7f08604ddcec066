#include "model/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <string_view>

#include "model/file_io.h"

namespace vorn {

namespace {

// As many links in a row as the system follows before it gives up.
constexpr int MaxLinkHops = 40;

// The folder a path lies in, as open() expects it.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A world-writable folder with the sticky bit, where anyone may create names.
bool SharedSticky(const struct stat& folder) {
  return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// The file a save through `path` replaces. The links at the end of the path
// are followed one at a time here, so that each can be checked as the system
// checks the links it follows itself: in a shared sticky folder, only a link
// of the user or of the folder's owner. (The folders on the way are left to
// the system and its own rules.) A dangling link is replaced itself, like a
// file that does not exist yet.
std::optional<std::string> SaveTarget(const std::string& path, std::string& target) {
  std::string current = path;
  for (int hop = 0; hop <= MaxLinkHops; ++hop) {
    struct stat link;
    if (lstat(current.c_str(), &link) != 0) {
      target = path;
      return std::nullopt;
    }
    if (!S_ISLNK(link.st_mode)) {
      target = current;
      return std::nullopt;
    }
    const std::string folder = FolderOf(current);
    struct stat shared;
    if (stat(folder.c_str(), &shared) == 0 && SharedSticky(shared) && link.st_uid != geteuid() &&
        link.st_uid != shared.st_uid) {
      return std::string(ForeignLinkText);
    }
    char content[PATH_MAX];
    const ssize_t n = readlink(current.c_str(), content, sizeof content);
    if (n < 0) return FileErrorText(errno);
    if (n == 0 || static_cast<std::size_t>(n) == sizeof content) return FileErrorText(ENAMETOOLONG);
    const std::string next(content, static_cast<std::size_t>(n));
    if (next.front() == '/')
      current = next;
    else
      current = (folder == "/" ? "" : folder) + "/" + next;
  }
  return FileErrorText(ELOOP);
}

// A name for a file of our own in the folder, unlikely to be taken.
std::string TemporaryName() {
  std::random_device random;
  return ".vorn-" + std::to_string(random()) + ".tmp";
}

bool IsTemporaryName(std::string_view name) {
  constexpr std::string_view Prefix = ".vorn-";
  constexpr std::string_view Suffix = ".tmp";
  if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return false;
  const std::string_view digits =
      name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Removes the user's hidden files that saves killed in their very last
// instant (between naming the new file and renaming it over the target) left
// in the folder. A save at work keeps its file locked, so only a file no one
// holds is removed.
void RemoveLeftovers(int folder) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = fdopendir(listing);
  if (entries == nullptr) {
    close(listing);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int file =
        openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) continue;
    struct stat opened, named;
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(file, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
      unlinkat(folder, entry->d_name, 0);
    }
    close(file);
  }
  closedir(entries);
}

constexpr int NameAttempts = 100;

}  // namespace

FileReplacement::~FileReplacement() {
  Abandon();
}

void FileReplacement::Abandon() {
  if (file_ >= 0) close(file_);
  if (!temporaryName_.empty()) unlinkat(folder_, temporaryName_.c_str(), 0);
  if (folder_ >= 0) close(folder_);
  file_ = folder_ = -1;
  temporaryName_.clear();
  writerPath_.clear();
  replacing_ = false;
}

std::optional<std::string> FileReplacement::Begin(const std::string& path) {
  Abandon();
  std::string target;
  if (auto refused = SaveTarget(path, target)) return refused;
  name_ = NameOf(target);
  if (name_.empty() || name_ == "." || name_ == "..") return FileErrorText(EISDIR);
  const std::string folderPath = FolderOf(target);
  folder_ = open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return FileErrorText(errno);

  // Renaming over a device, a pipe or a folder would replace it with a plain
  // file (a device node, for root), so only plain files are replaced, and a
  // dangling link itself.
  struct stat old {};
  if (fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(old.st_mode)) return FileErrorText(EISDIR);
    if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return FileErrorText(EINVAL);
    replacing_ = true;
  } else if (errno != ENOENT) {
    return FileErrorText(errno);
  }
  RemoveLeftovers(folder_);

  file_ = openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (file_ >= 0) {
    // The unnamed file is named at the end through /proc; without it, the
    // named way below is the one that works.
    writerPath_ = "/proc/self/fd/" + std::to_string(file_);
    struct stat own, seen;
    if (fstat(file_, &own) != 0 || stat(writerPath_.c_str(), &seen) != 0 ||
        own.st_dev != seen.st_dev || own.st_ino != seen.st_ino) {
      close(file_);
      file_ = -1;
    }
  } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    return FileErrorText(errno);  // the folder cannot take a new file at all
  }
  for (int attempt = 0; file_ < 0 && attempt < NameAttempts; ++attempt) {
    const std::string name = TemporaryName();
    file_ = openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file_ >= 0) {
      temporaryName_ = name;
      writerPath_ = folderPath + "/" + name;
    } else if (errno != EEXIST) {
      return FileErrorText(errno);
    }
  }
  if (file_ < 0) return FileErrorText(EEXIST);
  // Held until the file is closed, so that no other save takes it for a leftover.
  flock(file_, LOCK_EX | LOCK_NB);

  if (replacing_ && S_ISREG(old.st_mode) && fchmod(file_, old.st_mode & 07777) != 0)
    return FileErrorText(errno);
  return std::nullopt;
}

// Gives the complete replacement the target's name; returns 0 or an errno.
int FileReplacement::Publish() {
  if (!temporaryName_.empty()) {
    if (renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) return errno;
    temporaryName_.clear();
    return 0;
  }
  // Nothing to replace: the file takes the name itself, in one step.
  if (!replacing_) {
    if (linkat(AT_FDCWD, writerPath_.c_str(), folder_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    if (errno != EEXIST) return errno;
  }
  // A name only for as long as it takes to rename it over the target. The
  // replaced file is held open meanwhile, so that freeing its blocks, which
  // can take milliseconds, happens after the rename instead of within it.
  const int replaced = openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  std::string name;
  int err = EEXIST;
  for (int attempt = 0; attempt < NameAttempts && err == EEXIST; ++attempt) {
    name = TemporaryName();
    err = linkat(AT_FDCWD, writerPath_.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0
              ? 0
              : errno;
  }
  if (err == 0 && renameat(folder_, name.c_str(), folder_, name_.c_str()) != 0) {
    err = errno;
    unlinkat(folder_, name.c_str(), 0);
  }
  if (replaced >= 0) close(replaced);
  return err;
}

std::optional<std::string> FileReplacement::Commit(std::uint64_t expectedSize) {
  // The writer may not have checked what reached the file, so it is checked here.
  int err = 0;
  struct stat st;
  if (file_ < 0)
    err = EBADF;
  else if (fstat(file_, &st) != 0)
    err = errno;
  else if (static_cast<std::uint64_t>(st.st_size) != expectedSize)
    err = EIO;
  else if (fsync(file_) != 0)
    err = errno;
  if (err == 0) err = Publish();
  if (err != 0) {
    Abandon();
    return FileErrorText(err);
  }
  close(file_);
  file_ = -1;

  // Puts the new name on disk too; the file itself already is, so a failure
  // here loses nothing the user could act on.
  const int folder = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  Abandon();
  return std::nullopt;
}

}  // namespace vorn
