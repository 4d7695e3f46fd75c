/*
 * Ties window handles to their objects and carries messages to the handlers in the message maps.
 * CreateEx or SetCreating names the waiting object, and the first message to reach a window
 * procedure attaches it to the handle. From then on Dispatch runs the maps, through WindowProc for
 * a window or directly for a dialog, and a window's unhandled messages go to DefWindowProc. The
 * message in progress is kept in the object so that Default can repeat it. Once WM_NCDESTROY has
 * passed and the outermost message has returned, PostNcDestroy may delete the object.
 */
#include "platform/classlib/cwnd.h"

#include <unordered_map>

#include "platform/classlib/cdc.h"
#include "platform/classlib/cwinapp.h"

namespace {

std::unordered_map<HWND, CWnd *> &Permanent() {
  static std::unordered_map<HWND, CWnd *> map;
  return map;
}

// The object whose window is being created: it takes the handle at the first message.
CWnd *g_creating = nullptr;

const char kDefaultClass[] = "AfxWnd";

// Runs for each window created without a class name; the result of the registration is not
// checked, so a repeated one does not stop the creation.
void RegisterDefaultClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &CWnd::AfxWndProc;
  // Without a class cursor Windows leaves the pointer as it was on entering (a sizing arrow from
  // the border, say).
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kDefaultClass;
  RegisterClassA(&wc);
}

} // namespace

// Only the addresses of these two matter: SetWindowPos compares against them and never reads their
// null handles.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndTopMost;

// Removes the map entry but leaves the window itself alone; its later messages find no object and
// take the system default.
CWnd::~CWnd() {
  if (m_hWnd)
    Permanent().erase(m_hWnd);
}

CWnd *CWnd::FromHandle(HWND hWnd) {
  auto it = Permanent().find(hWnd);
  return it == Permanent().end() ? nullptr : it->second;
}

BOOL CWnd::Attach(HWND hWnd) {
  if (!hWnd || m_hWnd)
    return FALSE;
  m_hWnd = hWnd;
  Permanent()[hWnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h)
    Permanent().erase(h);
  m_hWnd = nullptr;
  return h;
}

// An override may change any field, since CreateEx passes on what it finds in cs afterwards;
// returning FALSE stops the creation before a window exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT &cs) {
  if (!cs.lpszClass) {
    RegisterDefaultClass();
    cs.lpszClass = kDefaultClass;
  }
  return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
  CREATESTRUCT cs{lpParam, nullptr, nIDorHMenu,    hWndParent,     nHeight,       nWidth,
                  y,       x,       LONG(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
  if (!PreCreateWindow(cs))
    return FALSE;
  // Creations can nest, so the previous waiting object is put back afterwards. That also drops
  // this object's pointer if the call failed before any message claimed it.
  CWnd *outer = g_creating;
  g_creating = this;
  HWND h =
      ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                        cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  g_creating = outer;
  // Answers from the local handle, not from a member: a creation that fails after its first
  // message may already have led to PostNcDestroy, where the object can delete itself.
  return h != nullptr;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd)
    return FALSE;
  return ::DestroyWindow(m_hWnd);
}

CMenu *CWnd::GetMenu() {
  // Each call refills the same member, so a pointer from an earlier call shows the window's
  // current menu too.
  menu_.m_hMenu = ::GetMenu(m_hWnd);
  return menu_.m_hMenu ? &menu_ : nullptr;
}

BOOL CWnd::SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  HWND after = HWND_TOP;
  if (pWndInsertAfter == &wndTopMost)
    after = HWND_TOPMOST;
  else if (pWndInsertAfter && pWndInsertAfter != &wndTop)
    after = pWndInsertAfter->m_hWnd;
  return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}

LRESULT CALLBACK CWnd::AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd *wnd = FromHandle(hWnd);
  if (!wnd && g_creating) {
    wnd = g_creating;
    // Cleared at once, so that a window made while this first message is handled does not claim
    // the same object.
    g_creating = nullptr;
    wnd->Attach(hWnd);
  }
  if (!wnd)
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
  return Dispatch(wnd, message, wParam, lParam, false);
}

void CWnd::SetCreating(CWnd *wnd) {
  g_creating = wnd;
}

INT_PTR CALLBACK CWnd::AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd *wnd = FromHandle(hWnd);
  if (!wnd && g_creating) {
    wnd = g_creating;
    g_creating = nullptr;
    wnd->Attach(hWnd);
  }
  if (!wnd)
    return FALSE;
  // All three values must match: a different message sent by the dialog default still reaches the
  // maps.
  if (const std::optional<CurrentMessage> &d = wnd->defaulting_;
      d && d->message == message && d->wParam == wParam && d->lParam == lParam) {
    wnd->defaulting_.reset(); // messages that the default itself sends are offered as usual
    return FALSE;
  }
  return INT_PTR(Dispatch(wnd, message, wParam, lParam, true));
}

// A window procedure's message, or a dialog's (which reports whether a map handled it, the
// rest taking the dialog default).
LRESULT CWnd::Dispatch(CWnd *wnd, UINT message, WPARAM wParam, LPARAM lParam, bool dialog) {
  // While this count is above zero PostNcDestroy waits, so the code after a handler can still
  // restore current_ even if the handler destroyed the window.
  ++wnd->dispatchDepth_;
  LRESULT result = 0;
  if (dialog) {
    CurrentMessage outer = wnd->current_;
    wnd->current_ = CurrentMessage{message, wParam, lParam};
    LRESULT mapped = 0;
    BOOL handled = wnd->OnWndMsg(message, wParam, lParam, &mapped);
    wnd->current_ = outer;
    // Except for WM_INITDIALOG, a dialog learns only whether a map handled the message, so a
    // command handler's result of 0 still reports TRUE. An unhandled WM_INITDIALOG answers TRUE,
    // which leaves the initial focus to the system.
    result = message == WM_INITDIALOG ? (handled ? mapped : TRUE) : handled;
  } else {
    result = wnd->WindowProc(message, wParam, lParam);
  }
  --wnd->dispatchDepth_;
  // If a command handler destroys its own window, the count is 2 during WM_NCDESTROY and drops to
  // 1 here, so the object stays; PostNcDestroy runs when the command itself returns and the count
  // reaches 0.
  if (message == WM_NCDESTROY) {
    wnd->Detach();
    wnd->windowGone_ = true;
  }
  // The object may delete itself here, so nothing touches it afterwards.
  if (wnd->windowGone_ && wnd->dispatchDepth_ == 0) {
    wnd->windowGone_ = false;
    wnd->PostNcDestroy();
  }
  return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CurrentMessage outer = current_;
  current_ = CurrentMessage{message, wParam, lParam};
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result))
    result = DefWindowProc(message, wParam, lParam);
  current_ = outer;
  return result;
}

// Walks from the most derived map to the root and stops at the first match, so a derived entry
// hides a base one. For a WM_COMMAND with wParam 0x00010005 the identifier is 5; the high word
// plays no part. Other messages match entries whose identifier is 0.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) {
  const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
  for (const AFX_MSGMAP *map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY *e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage == message && e->nID == id) {
        *pResult = e->pfn(this, wParam, lParam);
        return TRUE;
      }
    }
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::DefDialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Kept as a copy because AfxDlgProc clears the member when it declines the message, and defaults
  // can nest.
  const std::optional<CurrentMessage> outer = defaulting_;
  defaulting_ = CurrentMessage{message, wParam, lParam};
  const LRESULT result = ::DefDlgProcA(m_hWnd, message, wParam, lParam);
  defaulting_ = outer;
  return result;
}

// Repeats the message with its original parameters, so arguments that a handler changed have no
// effect here. The call is virtual, which lets a derived class supply another default.
LRESULT CWnd::Default() {
  return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT) {
  return int(Default());
}
void CWnd::OnPaint() {
  Default();
}
BOOL CWnd::OnEraseBkgnd(CDC *) {
  return BOOL(Default());
}
void CWnd::OnSize(UINT, int, int) {
  Default();
}
void CWnd::OnActivate(UINT, CWnd *, BOOL) {
  Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
  Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
  Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
  Default();
}
void CWnd::OnTimer(UINT) {
  Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
  Default();
}
void CWnd::OnClose() {
  Default();
}
void CWnd::OnDestroy() {
  Default();
}

void CWnd::OnNcDestroy() {
  // Destroying the application's main window ends the message loop.
  if (CWinApp *app = AfxGetApp(); app && app->m_pMainWnd == this) {
    // Cleared before the quit message is posted, so the application does not keep a pointer to an
    // object that may soon delete itself.
    app->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
  Default();
}

const AFX_MSGMAP *CWnd::GetMessageMap() const {
  return GetThisMessageMap();
}

const AFX_MSGMAP *CWnd::GetThisMessageMap() {
  using ThisClass = CWnd;
  static const AFX_MSGMAP_ENTRY entries[] = {ON_WM_NCDESTROY(){0, 0, nullptr}};
  // The null base function ends the walk in OnWndMsg.
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}
