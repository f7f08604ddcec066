#include "export/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/file_io.h"

namespace vorn {

std::optional<std::string> PrivateTempFolder(const std::string& tempRoot, std::string& error) {
  std::string root = tempRoot;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  const std::string folder = root + "/vorn-" + std::to_string(geteuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = FileErrorText(errno);
    return std::nullopt;
  }
  // Whatever already stands under that name must be the user's own folder,
  // not a link and not someone else's.
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0) {
    error = FileErrorText(errno);
    return std::nullopt;
  }
  if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid()) {
    error = FileErrorText(EACCES);
    return std::nullopt;
  }
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    error = FileErrorText(errno);
    return std::nullopt;
  }
  return folder;
}

}  // namespace vorn
