#include "platform/api/session_end.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "platform/api/internal.h"
#include "platform/api/session.h"
#include "platform/api/winapi.h"
#include "platform/backend/detached_backend.h"
#include "platform/profile/profile.h"

using namespace platform::detail;

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// What a handler may touch: the signal waiting to be taken, the one that ended the session,
// and the write end of the pipe that wakes the loop.
volatile sig_atomic_t g_waiting = 0;
volatile sig_atomic_t g_ended = 0;
int g_wake[2] = {-1, -1};
bool g_watching = false;

void OnTerminationSignal(int sig) {
  if (g_waiting != 0) {
    // The loop has not come round to the first one: whatever holds it, the user means it.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_waiting = sig;
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
  errno = saved;
}

void EmptyWakePipe() {
  char bytes[64];
  while (g_wake[0] >= 0 && read(g_wake[0], bytes, sizeof bytes) > 0) {
  }
}

// Every top-level window of ours that no other window owns hears that the session ends; what
// each does with it is its own affair. The program ends whatever they do.
void EndSession() {
  std::vector<HWND> tops;
  for (auto &[handle, w] : state().windows)
    if (!w->parent && !(w->style & WS_CHILD) && !w->destroying)
      tops.push_back(w->handle);
  for (HWND h : tops)
    if (IsWindow(h))
      SendMessageA(h, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP);
  // The process may end without running its exit handlers (by the signal raised again, or at
  // once when the display is gone): profile writes still held in memory go to their files now.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, nullptr);
  PostQuitMessage(0);
}

// The window system is gone: nothing may be asked of it any more, but the session still ends
// as it would at a logoff, on this thread, so what a close keeps is kept.
void OnDisplayLost() {
  static backend::DetachedBackend detached;
  backend::SetBackend(&detached);
  EndSession();
}

} // namespace

namespace platform {

void WatchSessionEnd() {
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0)
    g_wake[0] = g_wake[1] = -1;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals)
    sigaddset(&action.sa_mask, sig);
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals)
    sigaction(sig, &action, nullptr);
  backend::SetDisplayLostHandler(OnDisplayLost);
  g_watching = true;
}

int TerminationSignal() {
  return g_ended != 0 ? int(g_ended) : int(g_waiting);
}

} // namespace platform

namespace platform::detail {

bool EndSessionIfAsked() {
  if (g_waiting == 0)
    return false;
  EmptyWakePipe();
  g_ended = g_waiting;
  g_waiting = 0;
  EndSession();
  return true;
}

int SessionEndDescriptor() {
  return g_wake[0];
}

void ForgetSessionEnd() {
  if (!g_watching)
    return;
  g_watching = false;
  for (int sig : kSignals)
    std::signal(sig, SIG_DFL);
  backend::SetDisplayLostHandler(nullptr);
  EmptyWakePipe();
  g_waiting = 0;
  g_ended = 0;
}

} // namespace platform::detail
