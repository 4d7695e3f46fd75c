// Window timers. A timer carries only its due time; the queue makes WM_TIMER up when it is due
// and nothing else waits.
#include "platform/api/internal.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (!FindWindow(hWnd) || nIDEvent == 0)
    return 0;
  auto &timers = state().timers;
  std::erase_if(timers, [&](const Timer &t) { return t.hwnd == hWnd && t.id == nIDEvent; });
  DWORD now = backend::CurrentBackend().tickCount();
  timers.push_back(Timer{hWnd, nIDEvent, uElapse, now + uElapse, lpTimerFunc});
  return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  auto removed = std::erase_if(state().timers,
                               [&](const Timer &t) { return t.hwnd == hWnd && t.id == uIDEvent; });
  return removed ? TRUE : FALSE;
}
