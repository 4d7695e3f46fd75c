#include "platform/api/dialogs.h"

#include <cstring>
#include <map>

#include "platform/api/internal.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

// A function-local static, so it is constructed on first use even when a static initialiser
// elsewhere registers a template.
std::map<UINT, platform::DialogTemplate> &Dialogs() {
  static std::map<UINT, platform::DialogTemplate> dialogs;
  return dialogs;
}

LRESULT ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcA(h, m, w, l);
}

bool IsPushButton(const Window &c) {
  const DWORD type = c.style & BS_TYPEMASK;
  return c.isControl && c.controlClass == "BUTTON" &&
         (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The dialog's controls in template order.
std::vector<Window *> ControlsOf(HWND dialog) {
  std::vector<Window *> out;
  for (auto &[handle, w] : state().windows)
    if (w->isControl && w->parent == dialog)
      out.push_back(w.get());
  return out;
}

HWND FirstTabStop(HWND dialog) {
  for (Window *c : ControlsOf(dialog))
    if (c->style & WS_TABSTOP)
      return c->handle;
  return nullptr;
}

// Enter falls back to IDOK when no control has the default push button style.
int DefaultButtonId(HWND dialog) {
  for (Window *c : ControlsOf(dialog))
    if (IsPushButton(*c) && (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return c->controlId;
  return IDOK;
}

// Enter presses the push button that has the focus (it is the default while it has it), else
// the dialog's default button.
int EnterButtonId(const Window &dialog) {
  if (const Window *focus = FindWindow(dialog.focus);
      focus && focus->parent == dialog.handle && IsPushButton(*focus))
    return focus->controlId;
  return DefaultButtonId(dialog.handle);
}

// The command is sent, not queued, so the dialog procedure has run by the time this returns. The
// id need not belong to a control: lParam is then null.
void PressButton(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

} // namespace

namespace platform {

// Copies the structure but not the strings and the control array it points to, so these must
// outlive the registration. The same id again overwrites the earlier entry.
void RegisterDialogResource(UINT id, const DialogTemplate &dialog) {
  Dialogs()[id] = dialog;
}

const DialogTemplate *FindDialogResource(UINT id) {
  auto it = Dialogs().find(id);
  return it == Dialogs().end() ? nullptr : &it->second;
}

} // namespace platform

HWND CreateDialogParamA(HINSTANCE, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
  // The template name is an integer id carried in the pointer's value, and is never read as a
  // string.
  const UINT id = UINT(reinterpret_cast<uintptr_t>(lpTemplateName));
  const platform::DialogTemplate *t = platform::FindDialogResource(id);
  if (!t)
    return nullptr;
  if (hWndParent && !FindWindow(hWndParent))
    hWndParent = nullptr;
  // WS_VISIBLE is held back so that the controls exist and WM_INITDIALOG has been handled before
  // the dialog is shown.
  HWND h =
      MakeWindow(0, &DefDlgProcA, t->caption, t->style & ~DWORD(WS_VISIBLE | WS_CHILD), t->x, t->y,
                 t->cx, t->cy, hWndParent, nullptr, nullptr, backend::WindowKind::Dialog, t);
  if (!h)
    return nullptr;
  Window *dlg = FindWindow(h);
  dlg->dlgProc = lpDialogFunc;

  auto &s = state();
  for (size_t i = 0; i < t->controlCount; ++i) {
    const platform::DialogControlTemplate &c = t->controls[i];
    auto control = std::make_unique<Window>();
    control->handle = reinterpret_cast<HWND>(kHandleTag | s.nextHandle++);
    control->parent = h;
    control->proc = &ControlProc;
    control->style = c.style | WS_CHILD | WS_VISIBLE;
    control->controlClass = c.className ? c.className : "";
    control->title = c.text ? c.text : "";
    // Still in dialog units: x 10 and cx 50 give a right edge of 60.
    control->windowRect = RECT{c.x, c.y, c.x + c.cx, c.y + c.cy};
    control->isControl = true;
    control->controlId = c.id;
    control->visible = true;
    s.windows.emplace(reinterpret_cast<uintptr_t>(control->handle), std::move(control));
  }

  HWND first = FirstTabStop(h);
  // A zero answer to WM_INITDIALOG means that the procedure chose the focus itself, so it is left
  // alone.
  if (SendMessageA(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), dwInitParam) && first)
    SetFocus(first);
  // Looked up again because the procedure may have destroyed the dialog during WM_INITDIALOG.
  if ((dlg = FindWindow(h)) && (t->style & WS_VISIBLE))
    ShowWindow(h, SW_SHOW);
  return FindWindow(h) ? h : nullptr;
}

INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND dlg = CreateDialogParamA(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
  if (!dlg)
    return -1;
  // A dialog that already ended during WM_INITDIALOG is not shown here; RunModal then finds it
  // done on its first test.
  if (Window *w = FindWindow(dlg); w && !w->dialogEnded)
    ShowWindow(dlg, SW_SHOW);
  INT_PTR result = IDCANCEL; // a dialog destroyed without an answer was cancelled
  RunModal(hWndParent, dlg, [dlg, &result] {
    Window *w = FindWindow(dlg);
    if (w && w->dialogEnded)
      result = w->dialogResult;
    return !w || w->dialogEnded;
  });
  return result;
}

namespace platform::detail {

void RunModal(HWND owner, HWND dialog, const std::function<bool()> &done) {
  // Only an owner that was enabled is disabled and later enabled again. With nested loops on one
  // owner, the inner one thus leaves it disabled for the outer one.
  const bool disable = owner && IsWindowEnabled(owner);
  if (disable)
    EnableWindow(owner, FALSE);
  MSG msg;
  // The answer may arrive as an event that makes no message, so the end is tested after every
  // look at the queue, not only after a message.
  while (!done()) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!done())
        WaitForInput();
      continue;
    }
    // Leaves the loop without an answer, so DialogBoxParamA keeps its IDCANCEL.
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam)); // the outer loop ends too
      break;
    }
    if (dialog && IsDialogMessageA(dialog, &msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The owner is enabled before the dialog is destroyed, so that it can take input again when the
  // activation returns to it.
  if (disable)
    EnableWindow(owner, TRUE);
  if (dialog && FindWindow(dialog))
    DestroyWindow(dialog);
  // The owner takes the activation back, and with it the keyboard.
  if (Window *o = FindWindow(owner)) {
    if (o->native)
      be().activateWindow(o->native);
    SetActiveWindow(owner);
  }
}

} // namespace platform::detail

// The window procedure of every dialog. As on Windows, it offers each message to the dialog
// procedure first and does its own processing only of what that leaves (returns FALSE for);
// so a dialog procedure that calls it for a message it was given is called again with it.
LRESULT DefDlgProcA(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (Window *dlg = FindWindow(hDlg); dlg && dlg->dlgProc) {
    const INT_PTR handled = dlg->dlgProc(hDlg, msg, wParam, lParam);
    if (msg == WM_INITDIALOG)
      return handled; // whether the system is to set the focus
    // The procedure may have destroyed the dialog, in which case no default processing may follow.
    if (handled || !IsWindow(hDlg))
      return 0;
  }
  switch (msg) {
  case WM_INITDIALOG:
    return TRUE;
  case WM_CLOSE:
    PressButton(hDlg, IDCANCEL); // the close box answers Cancel
    return 0;
  case WM_ERASEBKGND:
    return 1;
  default:
    return DefWindowProcA(hDlg, msg, wParam, lParam);
  }
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  Window *w = FindWindow(hDlg);
  if (!w || !w->dialogTemplate)
    return FALSE;
  // The window stays alive here, so the dialog procedure that called this can finish using it.
  w->dialogEnded = true;
  w->dialogResult = nResult;
  return TRUE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  for (Window *c : ControlsOf(hDlg))
    if (c->controlId == nIDDlgItem)
      return c->handle;
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  return w && w->isControl ? w->controlId : 0;
}

BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  Window *d = FindWindow(hDlg);
  if (!lpMsg || !d || lpMsg->message != WM_KEYDOWN)
    return FALSE;
  if (lpMsg->hwnd != hDlg) {
    Window *to = FindWindow(lpMsg->hwnd);
    if (!to || !to->isControl || to->parent != hDlg)
      return FALSE;
    // The window system moved the focus there itself (its own Tab, a click): our record follows.
    d->focus = to->handle;
  }
  switch (lpMsg->wParam) {
  case VK_ESCAPE:
    PressButton(hDlg, IDCANCEL);
    return TRUE;
  case VK_RETURN:
    PressButton(hDlg, EnterButtonId(*d));
    return TRUE;
  case VK_TAB: {
    std::vector<HWND> stops;
    for (Window *c : ControlsOf(hDlg))
      if (c->style & WS_TABSTOP)
        stops.push_back(c->handle);
    if (stops.empty())
      return TRUE;
    size_t at = 0;
    while (at < stops.size() && stops[at] != d->focus)
      ++at;
    SetFocus(stops[at >= stops.size() ? 0 : (at + 1) % stops.size()]);
    return TRUE;
  }
  default:
    return FALSE;
  }
}

// Accepts only controls whose dialog still exists; for a top-level window it changes nothing and
// returns null.
HWND SetFocus(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return nullptr;
  Window *dlg = w->isControl ? FindWindow(w->parent) : nullptr;
  if (!dlg)
    return nullptr;
  HWND previous = dlg->focus;
  dlg->focus = hWnd;
  if (dlg->native)
    be().setControlFocus(dlg->native, w->controlId);
  return previous;
}

HWND GetFocus() {
  Window *active = FindWindow(GetActiveWindow());
  if (!active)
    return nullptr;
  // Without a focused control, the active window itself counts as having the keyboard.
  return active->focus ? active->focus : active->handle;
}
