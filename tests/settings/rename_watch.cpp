#include "tests/settings/rename_watch.h"

#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

// Both ends of each rename are watched: the kernel merges identical events that follow one
// another unread, so renames onto one name alone would count as one.
RenameWatch::RenameWatch(const std::string &folder, const std::string &name) : name_(name) {
  fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

RenameWatch::~RenameWatch() {
  if (fd_ >= 0)
    ::close(fd_);
}

int RenameWatch::Take() {
  if (fd_ < 0)
    return -1;
  int renames = 0;
  alignas(inotify_event) char events[16384];
  for (;;) {
    const ssize_t n = ::read(fd_, events, sizeof events);
    if (n <= 0)
      return renames;
    for (ssize_t at = 0; at < n;) {
      const auto *event = reinterpret_cast<const inotify_event *>(events + at);
      if ((event->mask & IN_MOVED_TO) && event->len > 0 && name_ == event->name)
        ++renames;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
}
