// Replacing a file without ever destroying it and without leaving anything
// behind, even when the program is killed half way: the new contents go into
// an unnamed file in the target's folder, which gets a name only at the very
// end, to be renamed over the target at once (or takes the target's own name
// when there is no file to replace yet). Where the folder's file system cannot
// make unnamed files, a hidden temporary file stands in for it, and is removed
// on every failure. What a save killed in the instant between naming and
// renaming leaves, a whole hidden file, the next save in that folder removes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vorn {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // gives up a replacement that was not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Finds the file `path` names and opens its empty replacement. A symbolic
  // link is followed, so that the link stays and the file it names is
  // replaced, unless it lies in a shared sticky folder (such as the temporary
  // folder) and belongs neither to the user nor to the folder's owner: anyone
  // can plant a link there. Anything but a plain file at the target (a
  // folder, a device, a pipe) is refused. Returns the French text of a failure.
  std::optional<std::string> Begin(const std::string& path);

  // The replacement, open for writing.
  int Descriptor() const { return file_; }
  // A name under which another writer can open the replacement for writing.
  const std::string& WriterPath() const { return writerPath_; }

  // Checks that the replacement holds `expectedSize` bytes, puts it on disk
  // and puts it in the target's place, with the permissions of the file it
  // replaces. On failure the target is as it was and nothing is left behind.
  std::optional<std::string> Commit(std::uint64_t expectedSize);

 private:
  void Abandon();
  int Publish();

  int folder_ = -1;   // the target's folder
  std::string name_;  // the target's name in it
  int file_ = -1;
  std::string writerPath_;
  std::string temporaryName_;  // set only while a named temporary file exists
  bool replacing_ = false;     // something stands under the target's name
};

}  // namespace vorn
