// A record of the frames put on the screen, for measuring the program from outside: when
// RAVELON_FRAME_LOG names a file at start-up, every present of a window's surface stores its time
// there. Off, a present pays one test of a pointer that never changes.
//
// The file is a table of little-endian 64-bit slots, written in place (it survives a kill):
//   0  frames recorded so far (stored after the frame's time)
//   1  CLOCK_REALTIME minus CLOCK_MONOTONIC, in nanoseconds, when the log opened
//   2  width, 3 height of the last surface presented
//   4  and on: CLOCK_MONOTONIC of each frame, in nanoseconds
#pragma once

#include <cstdint>

namespace platform::frame_log {

constexpr int kHeaderSlots = 4;
constexpr uint64_t kFrameSlots = uint64_t(1) << 21; // some minutes at thousands of frames a second

struct Log;

namespace detail {
extern Log *g_log; // set once, before main, when the variable names a usable file
void Record(Log &log, int width, int height);
} // namespace detail

// Opens the log at path, replacing what was there; false when the file cannot be made. The
// program opens the one its environment names by itself; tests open their own.
bool Open(const char *path);
void Close();

inline void NotePresent(int width, int height) {
  if (detail::g_log) [[unlikely]]
    detail::Record(*detail::g_log, width, height);
}

} // namespace platform::frame_log
