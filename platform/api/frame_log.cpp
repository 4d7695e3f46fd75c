/*
 * Writes frame times straight into a shared file mapping, so a recorded frame costs one clock read
 * and a few stores. Open sizes and maps the file, stores the clock offset and only then publishes
 * the log through detail::g_log, which NotePresent tests before it calls Record. Close withdraws
 * that pointer before it unmaps the memory.
 */
#include "platform/api/frame_log.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::frame_log {

struct Log {
  uint64_t *slots = nullptr;
  size_t bytes = 0;
};

namespace {

constexpr size_t kBytes = (kHeaderSlots + kFrameSlots) * sizeof(uint64_t);

uint64_t Nanoseconds(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

Log g_open;

// The environment is read once, before main: a present never looks at it.
[[maybe_unused]] const bool g_fromEnvironment = [] {
  const char *path = std::getenv("RAVELON_FRAME_LOG");
  return path && *path && Open(path);
}();

} // namespace

namespace detail {

// Constant-initialised, so an Open made during the dynamic initialisation above is not undone
// here.
Log *g_log = nullptr;

void Record(Log &log, int width, int height) {
  const uint64_t count = log.slots[0];
  // A full table keeps its first kFrameSlots frames; later ones leave the size slots alone too.
  if (count >= kFrameSlots)
    return;
  log.slots[kHeaderSlots + count] = Nanoseconds(CLOCK_MONOTONIC);
  log.slots[2] = uint64_t(width);
  log.slots[3] = uint64_t(height);
  // A reader that sees the count sees the time it counts.
  std::atomic_ref<uint64_t>(log.slots[0]).store(count + 1, std::memory_order_release);
}

} // namespace detail

bool Open(const char *path) {
  Close();
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  void *map = MAP_FAILED;
  // The file was just truncated, so the grown part reads as zeros and the count starts at 0.
  if (ftruncate(fd, off_t(kBytes)) == 0)
    map = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (map == MAP_FAILED)
    return false;
  g_open.slots = static_cast<uint64_t *>(map);
  g_open.bytes = kBytes;
  const uint64_t real = Nanoseconds(CLOCK_REALTIME);
  const uint64_t mono = Nanoseconds(CLOCK_MONOTONIC);
  g_open.slots[1] = real - mono;
  detail::g_log = &g_open;
  return true;
}

void Close() {
  if (!g_open.slots)
    return;
  detail::g_log = nullptr;
  munmap(g_open.slots, g_open.bytes);
  g_open = Log{};
}

} // namespace platform::frame_log
