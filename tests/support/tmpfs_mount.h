// A small tmpfs mounted on a folder for the length of one test, where the
// process may mount (root with the capability to); unmounted when it goes.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace vorn::test {

class TmpfsMount {
 public:
  // Creates `folder` and mounts a tmpfs of `size` bytes ("64k") on it.
  TmpfsMount(std::string folder, const std::string& size) : folder_(std::move(folder)) {
    if (mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST) {
      why_ = std::strerror(errno);
      return;
    }
    const std::string options = "size=" + size + ",mode=0700";
    if (mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
      mounted_ = true;
    else
      why_ = "mount -t tmpfs : " + std::string(std::strerror(errno));
  }
  ~TmpfsMount() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  const std::string& Folder() const { return folder_; }

  // Turns the mounted file system read-only; false when the kernel refuses.
  bool RemountReadOnly() {
    if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
              nullptr) == 0)
      return true;
    why_ = "mount -o remount,ro : " + std::string(std::strerror(errno));
    return false;
  }

  // Writes the file `path` until nothing more fits on its file system, then
  // gives `room` bytes of it back. False when the disk never filled up.
  static bool FillUp(const std::string& path, off_t room) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::vector<char> chunk(4096, 'x');
    off_t size = 0;
    bool full = false;
    while (!full) {
      const ssize_t n = write(fd, chunk.data(), chunk.size());
      if (n > 0) size += n;
      full = n < static_cast<ssize_t>(chunk.size()) && (n >= 0 || errno == ENOSPC);
      if (n < 0 && errno != ENOSPC) break;
    }
    const bool ok = full && size >= room && ftruncate(fd, size - room) == 0;
    return close(fd) == 0 && ok;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace vorn::test
