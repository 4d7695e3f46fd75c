// The one message queue: posted messages, then input, then a paint, then a due timer.
#include <climits>
#include <span>
#include <vector>

#include "platform/api/activation.h"
#include "platform/api/dialogs.h"
#include "platform/api/internal.h"
#include "platform/api/session.h"
#include "platform/api/topmost.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

// Input for a disabled window (an owner behind a modal dialog) is dropped, as the window
// system would not deliver it.
void QueueInput(Window &w, UINT message, WPARAM wp, LPARAM lp) {
  if (!w.enabled || w.destroying)
    return;
  state().input.push_back(MakeMessage(w.handle, message, wp, lp));
}

LPARAM KeyData(const backend::Event &e, bool up, bool alt) {
  DWORD data = 1;
  if (alt)
    data |= 1u << 29;
  if (e.repeat || up)
    data |= 1u << 30;
  if (up)
    data |= 1u << 31;
  return LPARAM(data);
}

// Whether a button goes down, later in the same batch, on an enabled window of the same
// top-level window as w: then that click is what activated it.
bool ButtonDownFollows(Window &w, std::span<const backend::Event> later) {
  Window &top = TopLevelOf(w);
  for (const backend::Event &e : later) {
    if (e.type != backend::EventType::ButtonDown)
      continue;
    Window *on = FindByNative(e.window);
    if (on && on->enabled && &TopLevelOf(*on) == &top)
      return true;
  }
  return false;
}

void Translate(const backend::Event &e, std::span<const backend::Event> later) {
  if (e.type == backend::EventType::FileDialogDone) {
    auto &s = state();
    s.fileDialogDone = true;
    s.fileDialogAccepted = e.state != 0;
    s.fileDialogPath = e.text;
    return;
  }
  Window *w = FindByNative(e.window);
  if (!w)
    return;
  using T = backend::EventType;
  static constexpr UINT kButtonDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  static constexpr UINT kButtonUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
  switch (e.type) {
  case T::KeyDown:
    // A key goes to the window with the focus: in a dialog, the control that had it when the
    // key was pressed, where the backend says which that was.
    if (Window *focus = e.command && w->dialogTemplate
                            ? FindWindow(GetDlgItem(w->handle, int(e.command)))
                            : nullptr)
      QueueInput(*focus, WM_KEYDOWN, e.vk, KeyData(e, false, false));
    else
      QueueInput(*w, WM_KEYDOWN, e.vk, KeyData(e, false, false));
    break;
  case T::KeyUp:
    QueueInput(*w, WM_KEYUP, e.vk, KeyData(e, true, false));
    break;
  case T::SysKeyDown:
    QueueInput(*w, WM_SYSKEYDOWN, e.vk, KeyData(e, false, true));
    break;
  case T::SysKeyUp:
    QueueInput(*w, WM_SYSKEYUP, e.vk, KeyData(e, true, true));
    break;
  case T::ButtonDown:
  case T::ButtonUp:
    if (e.type == T::ButtonDown)
      ButtonWentDown(*w);
    if (e.button >= 0 && e.button < 3)
      QueueInput(*w, e.type == T::ButtonDown ? kButtonDown[e.button] : kButtonUp[e.button], 0,
                 MAKELPARAM(e.x, e.y));
    break;
  case T::MouseMove:
    QueueInput(*w, WM_MOUSEMOVE, 0, MAKELPARAM(e.x, e.y));
    break;
  case T::Resized:
    ApplyClientSize(*w, e.width, e.height, SIZE_RESTORED);
    break;
  case T::FocusIn:
    FocusGained(*w, ButtonDownFollows(*w, later));
    break;
  case T::FocusOut:
    FocusLost(*w);
    break;
  case T::Obscured:
    KeepAbove(*w);
    break;
  case T::CloseRequested:
    // The caption's close button and a window manager's close are the system menu's Close: the
    // window may refuse it, and the default handling turns it into WM_CLOSE.
    QueueInput(*w, WM_SYSCOMMAND, SC_CLOSE, 0);
    break;
  case T::Exposed: {
    RECT r{e.x, e.y, e.x + e.width, e.y + e.height};
    InvalidateRect(w->handle, &r, TRUE);
    break;
  }
  case T::Destroyed:
    // The window system took the window away (its host went): no close, no questions.
    w->native = 0;
    DestroyWindow(w->handle);
    break;
  case T::MenuCommand:
    QueueInput(*w, WM_COMMAND, e.command, 0);
    break;
  case T::ControlClicked:
    QueueInput(*w, WM_COMMAND, MAKELPARAM(e.command, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(w->handle, int(e.command))));
    break;
  case T::TextChanged:
    // The field's text is kept here as the user edits it, so reading it needs no round trip.
    if (Window *field = FindWindow(GetDlgItem(w->handle, int(e.command))))
      field->title = e.text;
    break;
  case T::FileDialogDone:
    break; // taken before a window is looked for
  }
}

// Takes (or, without remove, looks at) the next message by the queue's order.
bool TakeMessage(MSG *out, bool remove) {
  auto &s = state();
  // A termination signal closes what a logoff would close, first of all, between messages.
  EndSessionIfAsked();
  if (!s.posted.empty()) {
    *out = s.posted.front();
    if (remove)
      s.posted.pop_front();
    return true;
  }
  if (s.quitPending) {
    *out = MakeMessage(nullptr, WM_QUIT, WPARAM(s.quitCode), 0);
    if (remove)
      s.quitPending = false;
    return true;
  }
  PollBackend();
  // Input may have posted something, or ended the program (a host window gone).
  if (!s.posted.empty() || s.quitPending)
    return TakeMessage(out, remove);
  if (!s.input.empty()) {
    *out = s.input.front();
    if (remove)
      s.input.pop_front();
    return true;
  }
  for (auto &[handle, w] : s.windows) {
    if (w->updatePending && w->visible && !w->destroying) {
      *out = MakeMessage(w->handle, WM_PAINT, 0, 0);
      return true; // a paint stays until BeginPaint validates the window
    }
  }
  DWORD now = be().tickCount();
  for (auto &t : s.timers) {
    if (int32_t(now - t.due) >= 0) {
      *out = MakeMessage(t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc));
      if (remove)
        t.due = now + t.period; // never piles up: the next tick is a period from now
      return true;
    }
  }
  return false;
}

int64_t MillisecondsToNextTimer() {
  auto &s = state();
  if (s.timers.empty())
    return -1;
  DWORD now = be().tickCount();
  int64_t best = INT64_MAX;
  for (auto &t : s.timers)
    best = std::min<int64_t>(best, std::max<int32_t>(0, int32_t(t.due - now)));
  return best;
}

} // namespace

namespace platform::detail {

// What waits is read whole before any of it is translated: whether a focus change came with a
// click is only known once the input after it has been seen.
void PollBackend() {
  std::vector<backend::Event> batch;
  backend::Event e;
  while (be().pollEvent(&e))
    batch.push_back(e);
  for (size_t i = 0; i < batch.size(); ++i)
    Translate(batch[i], std::span<const backend::Event>(batch).subspan(i + 1));
}

void WaitForInput() {
  // A termination signal arriving now must not wait for the next input or timer.
  be().watchWakeup(SessionEndDescriptor());
  be().waitForEvents(MillisecondsToNextTimer());
}

} // namespace platform::detail

BOOL GetMessageA(LPMSG lpMsg, HWND, UINT, UINT) {
  for (;;) {
    if (TakeMessage(lpMsg, true))
      return lpMsg->message == WM_QUIT ? FALSE : TRUE;
    WaitForInput();
  }
}

BOOL PeekMessageA(LPMSG lpMsg, HWND, UINT, UINT, UINT wRemoveMsg) {
  return TakeMessage(lpMsg, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG *) {
  return FALSE;
}

LRESULT DispatchMessageA(const MSG *lpMsg) {
  if (!lpMsg || !lpMsg->hwnd)
    return 0;
  if (lpMsg->message == WM_TIMER && lpMsg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    proc(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, be().tickCount());
    return 0;
  }
  Window *w = FindWindow(lpMsg->hwnd);
  if (!w || w->destroying)
    return 0;
  return w->proc(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL PostMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd && !FindWindow(hWnd))
    return FALSE;
  state().posted.push_back(MakeMessage(hWnd, msg, wParam, lParam));
  return TRUE;
}

LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window *w = FindWindow(hWnd);
  if (!w || !w->proc)
    return 0;
  return w->proc(hWnd, msg, wParam, lParam);
}

void PostQuitMessage(int nExitCode) {
  auto &s = state();
  s.quitPending = true;
  s.quitCode = nExitCode;
}
