// Counts the replacements of one file in a folder: the renames onto its name, as the kernel
// reports them (inotify), so a test sees how many times a save replaced the file.
#pragma once

#include <string>

class RenameWatch {
public:
  RenameWatch(const std::string &folder, const std::string &name);
  ~RenameWatch();
  RenameWatch(const RenameWatch &) = delete;
  RenameWatch &operator=(const RenameWatch &) = delete;

  // The renames onto the name since the watch began or since the last call; -1 if the folder
  // could not be watched.
  int Take();

private:
  int fd_ = -1;
  std::string name_;
};
