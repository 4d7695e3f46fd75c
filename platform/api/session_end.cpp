#include "platform/api/session_end.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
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
constexpr int kDeadlineSignal = SIGALRM;

// What a handler may touch: the first termination signal (0: none yet), whether the loop has
// taken it, the write end of the pipe that wakes the loop and the deadline's timer. Atomic,
// not merely volatile: a signal sent to the process may be handled on any of its threads (Qt
// has some), two of them at once.
std::atomic<int> g_signal{0};
std::atomic<bool> g_taken{false};
int g_wake[2] = {-1, -1};
timer_t g_deadline{};
bool g_haveDeadline = false;
std::chrono::milliseconds g_bound{0};
bool g_watching = false;

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "a signal handler may only touch lock-free atomics");

void SetDeadline(std::chrono::milliseconds after) {
  if (!g_haveDeadline)
    return;
  itimerspec due{};
  due.it_value.tv_sec = after.count() / 1000;
  due.it_value.tv_nsec = long(after.count() % 1000) * 1000000L;
  timer_settime(g_deadline, 0, &due, nullptr); // async-signal-safe; zero disarms
}

// The first signal asks for the end; any later one (a logout sends SIGTERM and SIGHUP together,
// a terminal sends SIGINT to the group as well as a kill to the process) asks for the same end
// and changes nothing. What ends a stuck end is the deadline, never another signal.
void OnTerminationSignal(int sig) {
  int none = 0;
  if (!g_signal.compare_exchange_strong(none, sig))
    return;
  const int saved = errno; // the timer's call may set it too
  SetDeadline(g_bound);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(g_wake[1], &byte, 1);
  errno = saved;
}

// The end did not come within the bound: something holds the program (a wait that never
// wakes, a save that never returns). It ends now by the first signal, unsaved, as that
// signal's default would have ended it.
void OnDeadline(int) {
  if (const int sig = g_signal.load(); sig != 0)
    platform::EndProcessBySignal(sig);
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

void WatchSessionEnd(std::chrono::milliseconds bound) {
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0)
    g_wake[0] = g_wake[1] = -1;
  if (!g_haveDeadline) {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = kDeadlineSignal;
    g_haveDeadline = timer_create(CLOCK_MONOTONIC, &event, &g_deadline) == 0;
  }
  g_bound = bound;
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kSignals)
    sigaddset(&action.sa_mask, sig);
  action.sa_flags = SA_RESTART;
  for (int sig : kSignals)
    sigaction(sig, &action, nullptr);
  struct sigaction deadline = {};
  deadline.sa_handler = OnDeadline;
  sigemptyset(&deadline.sa_mask);
  deadline.sa_flags = SA_RESTART;
  sigaction(kDeadlineSignal, &deadline, nullptr);
  backend::SetDisplayLostHandler(OnDisplayLost);
  g_watching = true;
}

int TerminationSignal() {
  return g_signal.load();
}

void EndProcessBySignal(int sig) {
  // Only this signal may end it now: a later one of the others, pending or still to come,
  // must not end the process in its place.
  sigset_t held;
  sigemptyset(&held);
  for (int other : kSignals)
    sigaddset(&held, other);
  sigprocmask(SIG_BLOCK, &held, nullptr);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr); // the raised signal is delivered here
  _exit(128 + sig);                         // for a signal whose default does not end
}

} // namespace platform

namespace platform::detail {

bool EndSessionIfAsked() {
  if (g_signal.load() == 0 || g_taken.exchange(true))
    return false;
  EmptyWakePipe();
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
  // The handlers go first: a signal between the disarm and their removal would arm the
  // deadline again, and its SIGALRM would then end the process by its default.
  for (int sig : kSignals)
    std::signal(sig, SIG_DFL);
  SetDeadline(std::chrono::milliseconds(0));
  std::signal(kDeadlineSignal, SIG_DFL);
  backend::SetDisplayLostHandler(nullptr);
  EmptyWakePipe();
  g_signal = 0;
  g_taken = false;
}

} // namespace platform::detail
