/*
 * Makes a uniquely named folder tree that lives as long as its Scratch object, and reads, writes
 * and lists files by path.
 */
#include "tests/x11/scratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace x11test {

Scratch::Scratch() {
  const char *base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/ravelon-x11-XXXXXX";
  if (!::mkdtemp(pattern.data()))
    return;
  // mkdtemp has replaced the X's in place. root_ must be set before the loop, whose paths build on
  // it; left empty on failure, it tells the destructor to remove nothing.
  root_ = pattern;
  ok_ = true;
  for (const std::string &dir : {work(), home(), config(), runtime(), logs()}) {
    // The runtime directory must be private, or Qt complains about it on stderr.
    if (::mkdir(dir.c_str(), 0700) != 0)
      ok_ = false;
  }
}

Scratch::~Scratch() {
  if (root_.empty())
    return;
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::set<std::string> FilesUnder(const std::string &dir) {
  std::set<std::string> files;
  std::error_code ec;
  // A failure to open or advance ends the walk, so a missing folder gives an empty set.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_directory(ec))
      files.insert(std::filesystem::relative(it->path(), dir, ec).string());
  }
  return files;
}

std::optional<std::string> ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream bytes;
  // An empty file yields an empty string; nullopt means it could not be opened.
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteFile(const std::string &path, const std::string &bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return out.good();
}

} // namespace x11test
