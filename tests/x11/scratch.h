// The folders one run of the program may touch, fresh for every test: its working directory,
// its home, its configuration directory, its runtime directory, and a place for its output.
#pragma once

#include <optional>
#include <set>
#include <string>

namespace x11test {

class Scratch {
public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch &) = delete;
  Scratch &operator=(const Scratch &) = delete;

  bool ok() const { return ok_; }
  const std::string &root() const { return root_; }
  std::string work() const { return root_ + "/work"; }
  std::string home() const { return root_ + "/home"; }
  std::string config() const { return root_ + "/config"; }
  // The saver's settings folder in the configuration folder (made by the program's first save).
  std::string saver() const { return config() + "/ravelon"; }
  std::string runtime() const { return root_ + "/runtime"; }
  std::string logs() const { return root_ + "/logs"; }

private:
  std::string root_;
  bool ok_ = false;
};

// Every file under a folder, by its path relative to it, hidden ones and subfolders' too.
std::set<std::string> FilesUnder(const std::string &dir);

std::optional<std::string> ReadFile(const std::string &path);
bool WriteFile(const std::string &path, const std::string &bytes);

} // namespace x11test
