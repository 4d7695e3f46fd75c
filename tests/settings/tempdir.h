// A scratch folder per test, with helpers to place and inspect files byte for byte; on POSIX
// and, for the profile functions' tests under Wine, on Windows.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;

  const std::string &path() const { return path_; }
  std::string Path(const std::string &name) const { return path_ + "/" + name; }

  void Write(const std::string &name, const std::string &bytes) const;
  // The file's bytes, or nothing when it cannot be read as a file.
  std::optional<std::string> Read(const std::string &name) const;
  bool Exists(const std::string &name) const;
  // Every entry of the folder (hidden ones too), to catch left-over temporary files.
  std::set<std::string> Entries() const;

private:
  std::string path_;
};

#ifndef _WIN32
// Runs `body` where file modes apply: in a child process that gives up root for an
// unprivileged user when we are root, or right here otherwise. The body's result, or nothing
// when privileges cannot be dropped.
std::optional<int> RunUnprivileged(const std::function<int()> &body);
#endif
