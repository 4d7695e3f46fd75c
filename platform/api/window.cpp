// Window classes, window objects and their geometry, and the default window procedure.
#include <algorithm>
#include <cstring>

#include "platform/api/capabilities.h"
#include "platform/api/internal.h"
#include "platform/api/resources.h"
#include "platform/api/topmost.h"
#include "platform/api/track_size.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

namespace {

backend::Backend &be() {
  return backend::CurrentBackend();
}

// Walks the menu depth first and copies it by value, so the backend's tree holds no pointers into
// the menu. A popup without items still has its popup flag set.
std::vector<backend::MenuItemModel> ModelOf(const HMENU__ &menu) {
  std::vector<backend::MenuItemModel> out;
  for (const auto &item : menu.items) {
    backend::MenuItemModel m;
    m.caption = item.caption;
    m.id = item.id;
    m.separator = item.separator;
    m.checked = item.checked;
    m.popup = item.popup != nullptr;
    if (item.popup)
      m.children = ModelOf(*item.popup);
    out.push_back(std::move(m));
  }
  return out;
}

// Makes the window's pixels anew at its client size, all black. The old ones go first, so a
// resize never holds two surfaces.
void MakeSurface(Window &w) {
  const size_t count = size_t(w.clientWidth) * size_t(w.clientHeight);
  w.surface.memory.reset();
  w.surface.memory = SurfaceMemoryFor(w.native, count);
  std::fill_n(w.surface.data(), count, platform::kSurfaceBlack);
}

// Tells the backend where the window's pixels are, after they were made anew.
void AttachSurface(const Window &w) {
  if (w.native)
    be().attachSurface(w.native, {w.surface.data(), w.clientWidth, w.clientHeight});
}

} // namespace

// WS_CHILD is tested first, so a style with both bits counts as a child. The parent matters only
// then: a handle FindWindow doesn't know is taken for another program's window.
backend::WindowKind platform::detail::KindOf(DWORD style, HWND parent) {
  if (style & WS_CHILD)
    return FindWindow(parent) ? backend::WindowKind::Child : backend::WindowKind::ForeignChild;
  if (style & WS_POPUP)
    return backend::WindowKind::Popup;
  return backend::WindowKind::TopLevel;
}

namespace {

bool IsTopLevel(const Window &w) {
  return (w.style & WS_CHILD) == 0;
}

// Does nothing when the state already matches, so showing a visible window neither repaints nor
// activates it again. Activation sends WM_ACTIVATE, whose handler may destroy the window, so
// callers must look it up again before using it afterwards.
void Show(Window &w, bool show) {
  if (w.visible == show)
    return;
  w.visible = show;
  ShowNative(w, show);
  if (show) {
    InvalidateRect(w.handle, nullptr, TRUE);
    if (IsTopLevel(w))
      SetActiveWindow(w.handle);
  }
}

} // namespace

namespace platform::detail {

// Takes a new client size into the window. The surface is remade only if the size differs, but
// WM_SIZE and a full repaint follow either way.
void ApplyClientSize(Window &w, int width, int height, UINT sizeType) {
  const SIZE track = MaxTrackSize();
  // Has to be worked out before the next two lines overwrite the requested size.
  const bool oversized = width > track.cx || height > track.cy;
  width = HoldExtent(width, track.cx);
  height = HoldExtent(height, track.cy);
  if (oversized && w.native) {
    // The window system let the window grow past what it may be: the surface stays within it,
    // and the window is given back a size it may have.
    RECT &r = w.windowRect;
    r.right = r.left + width;
    r.bottom = r.top + height;
    be().setWindowGeometry(w.native, r.left, r.top, width, height);
  }
  if (width != w.clientWidth || height != w.clientHeight) {
    w.clientWidth = width;
    w.clientHeight = height;
    // The order matters: MakeSurface frees the old pixels, so the device contexts that pointed at
    // them are moved to the new ones before the backend hears of the change.
    MakeSurface(w);
    RetargetContexts(w);
    AttachSurface(w);
  }
  // The handle is copied because a WM_SIZE handler may destroy the window and leave w dangling.
  HWND h = w.handle;
  SendMessageA(h, WM_SIZE, sizeType, MAKELPARAM(width, height));
  InvalidateRect(h, nullptr, TRUE);
}

void MirrorMenuBar(Window &w) {
  if (w.menu && w.native)
    be().setMenuBar(w.native, ModelOf(*w.menu));
}

} // namespace platform::detail

// A name registered again replaces the earlier entry. Windows already made keep their procedure,
// since MakeWindow stored it in each of them.
BOOL RegisterClassA(const WNDCLASSA *wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc)
    return FALSE;
  state().classes[wc->lpszClassName] = *wc;
  return TRUE;
}

// Of the class, only the procedure is used here. An unknown class, or a child style without a
// parent, gives null before anything is made or sent.
HWND CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x,
                     int y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE,
                     LPVOID lpParam) {
  auto &s = state();
  auto cls = s.classes.find(lpClassName ? lpClassName : "");
  if (cls == s.classes.end())
    return nullptr;
  if ((dwStyle & WS_CHILD) && !hWndParent)
    return nullptr;
  return MakeWindow(dwExStyle, cls->second.lpfnWndProc, lpWindowName, dwStyle, x, y, nWidth,
                    nHeight, hWndParent, hMenu, lpParam, KindOf(dwStyle, hWndParent), nullptr);
}

namespace platform::detail {

void GiveIcon(const Window &w) {
  if (!w.icon || !w.native)
    return;
  // Icons are few small images: each is converted to the screen's layout as it is given.
  std::vector<std::vector<platform::SurfacePixel>> pixels;
  std::vector<backend::SurfaceView> images;
  for (const HICON__::Image &image : w.icon->Images()) {
    pixels.emplace_back(image.pixels.size());
    std::transform(image.pixels.begin(), image.pixels.end(), pixels.back().begin(),
                   platform::ToSurfacePixel);
    images.push_back({pixels.back().data(), image.width, image.height});
  }
  be().setWindowIcon(w.native, images);
}

// Enters the window in the table first, so that messages sent during creation can find it, then
// makes the native window and its pixels, and last sends WM_CREATE and WM_SIZE and shows it if
// asked. Dialogs leave before those last steps. Handlers run in between and may destroy the
// window, hence the repeated lookups by handle.
HWND MakeWindow(DWORD dwExStyle, WNDPROC proc, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, LPVOID lpParam,
                backend::WindowKind kind, const platform::DialogTemplate *dialog) {
  auto &s = state();
  // A default x discards y too, and a default or negative width discards the height: x =
  // CW_USEDEFAULT with y = 50 gives 0, 0.
  if (x == CW_USEDEFAULT)
    x = y = 0;
  if (nWidth == CW_USEDEFAULT || nWidth < 0)
    nWidth = nHeight = 0;
  const SIZE track = MaxTrackSize();
  nWidth = HoldExtent(nWidth, track.cx);
  nHeight = HoldExtent(nHeight, track.cy);

  auto owned = std::make_unique<Window>();
  Window &w = *owned;
  // The tag tells our handles from foreign window ids, and the counter moves on with each window,
  // so the handle of a destroyed one isn't handed out again straight away.
  w.handle = reinterpret_cast<HWND>(kHandleTag | s.nextHandle++);
  w.parent = hWndParent;
  w.proc = proc;
  w.style = dwStyle;
  w.exStyle = dwExStyle;
  w.title = lpWindowName ? lpWindowName : "";
  w.windowRect = RECT{x, y, x + nWidth, y + nHeight};
  // For child windows and dialogs hMenu is not kept as a menu; the procedure still sees it in the
  // CREATESTRUCT.
  w.menu =
      kind == backend::WindowKind::TopLevel || kind == backend::WindowKind::Popup ? hMenu : nullptr;
  w.dialogTemplate = dialog;
  HWND h = w.handle;
  // Moving the pointer into the table leaves the Window object where it is, so w stays valid.
  s.windows.emplace(reinterpret_cast<uintptr_t>(h), std::move(owned));

  // The fields run height before width and y before x, and carry the values after defaults and
  // limits were applied.
  CREATESTRUCTA cs{lpParam, nullptr, hMenu,         hWndParent,   nHeight, nWidth,
                   y,       x,       LONG(dwStyle), lpWindowName, nullptr, dwExStyle};
  // Finds the window by handle, as its procedure may have destroyed it already. No WM_DESTROY is
  // sent on this path.
  auto fail = [&]() -> HWND {
    if (Window *dead = FindWindow(h)) {
      if (dead->native)
        be().destroyWindow(dead->native);
      if (dead->menu)
        AdoptMenu(dead->menu, nullptr); // the caller keeps a menu the window never took
      s.windows.erase(reinterpret_cast<uintptr_t>(h));
    }
    return nullptr;
  };
  if (!dialog && SendMessageA(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0)
    return fail();

  backend::WindowSpec request;
  request.kind = kind;
  request.handle = h;
  if (kind == backend::WindowKind::Child || kind == backend::WindowKind::Dialog)
    if (Window *p = FindWindow(hWndParent))
      request.parent = p->native;
  if (kind == backend::WindowKind::ForeignChild)
    request.foreignParent = reinterpret_cast<uintptr_t>(hWndParent);
  request.x = x;
  request.y = y;
  request.width = nWidth;
  request.height = nHeight;
  request.maxWidth = track.cx;
  request.maxHeight = track.cy;
  request.title = w.title;
  request.dialog = dialog;
  // Declared outside the block because the request only points to it, and it must live until
  // createWindow returns.
  std::vector<backend::MenuItemModel> bar;
  if (w.menu) {
    AdoptMenu(w.menu, h);
    bar = ModelOf(*w.menu);
    request.menuBar = &bar;
  }
  backend::CreatedWindow created;
  if (!be().createWindow(request, &created))
    return fail();
  w.native = created.id;
  // A preview's host may be larger than any window of ours may be.
  w.clientWidth = HoldExtent(created.clientWidth, track.cx);
  w.clientHeight = HoldExtent(created.clientHeight, track.cy);
  MakeSurface(w);
  AttachSurface(w);
  if (dialog)
    return h; // the dialog code makes the controls and sends WM_INITDIALOG

  // The client size and pixels are in place by now, so the handler can already use them. A result
  // of -1 goes through DestroyWindow, so here the procedure does get WM_DESTROY, unlike after a
  // refused WM_NCCREATE.
  if (SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  Window *alive = FindWindow(h);
  if (!alive)
    return nullptr;
  SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(alive->clientWidth, alive->clientHeight));
  alive = FindWindow(h);
  if (alive && (dwStyle & WS_VISIBLE))
    Show(*alive, true);
  return FindWindow(h) ? h : nullptr;
}

} // namespace platform::detail

// The window hears WM_DESTROY before its children go and WM_NCDESTROY after its native window is
// gone; only then does its table entry disappear.
BOOL DestroyWindow(HWND hWnd) {
  auto &s = state();
  Window *w = FindWindow(hWnd);
  if (!w || w->destroying)
    return FALSE;
  // Set before any message goes out: a handler that calls DestroyWindow again gets FALSE instead
  // of recursing, and IsWindow already denies the window.
  w->destroying = true;
  if (w->visible) {
    w->visible = false;
    ShowNative(*w, false);
  }
  if (s.activeWindow == hWnd)
    s.activeWindow = nullptr;
  SendMessageA(hWnd, WM_DESTROY, 0, 0);

  // Handles are collected first, since destroying a child erases it from the table being walked.
  // The match is on parent alone, so popups and dialogs with this parent go too.
  std::vector<HWND> children;
  for (auto &[handle, other] : s.windows)
    if (other->parent == hWnd && !other->destroying)
      children.push_back(other->handle);
  for (HWND child : children)
    DestroyWindow(child);

  // Done after WM_DESTROY and the children, so timers their handlers set for this window are
  // removed as well.
  std::erase_if(s.timers, [&](const Timer &t) { return t.hwnd == hWnd; });
  w = FindWindow(hWnd);
  if (w && w->native) {
    be().destroyWindow(w->native);
    w->native = 0;
  }
  SendMessageA(hWnd, WM_NCDESTROY, 0, 0);
  if ((w = FindWindow(hWnd))) {
    // The pixels are freed with the window, so contexts still pointing at them are cut loose and
    // given an empty clip.
    for (DeviceContext *dc : w->contexts) {
      dc->window = nullptr;
      dc->pixels = nullptr;
      dc->clip = RECT{0, 0, 0, 0};
      dc->parked = false;
    }
    delete w->menu; // the window owned its bar
  }
  s.windows.erase(reinterpret_cast<uintptr_t>(hWnd));
  return TRUE;
}

BOOL IsWindow(HWND hWnd) {
  if (!hWnd)
    return FALSE;
  if (Window *w = FindWindow(hWnd))
    return !w->destroying;
  auto id = reinterpret_cast<uintptr_t>(hWnd);
  if (id & kHandleTag)
    return FALSE; // one of ours, already destroyed
  return ForeignHostUsable(id) ? TRUE : FALSE;
}

LRESULT DefWindowProcA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
  case WM_NCCREATE:
    return TRUE;
  case WM_CLOSE:
    DestroyWindow(hWnd);
    return 0;
  case WM_SETICON:
    if (Window *w = FindWindow(hWnd); w && w->native && lParam) {
      w->icon = reinterpret_cast<HICON>(lParam);
      if (w->presented)
        GiveIcon(*w);
    }
    return 0;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    BeginPaint(hWnd, &ps);
    EndPaint(hWnd, &ps);
    return 0;
  }
  case WM_SYSCOMMAND:
    if ((wParam & 0xFFF0) == SC_CLOSE)
      SendMessageA(hWnd, WM_CLOSE, 0, 0);
    return 0;
  case WM_SYSKEYDOWN:
    if (wParam == VK_F4)
      SendMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  default:
    (void)lParam;
    return 0;
  }
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  Window *w = FindWindow(hWnd);
  if (!w || !lpRect)
    return FALSE;
  *lpRect = RECT{0, 0, w->clientWidth, w->clientHeight};
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (!lpRect || !hWnd)
    return FALSE;
  if (Window *w = FindWindow(hWnd)) {
    *lpRect = w->windowRect;
    return TRUE;
  }
  auto id = reinterpret_cast<uintptr_t>(hWnd);
  if (id & kHandleTag)
    return FALSE;
  return be().foreignWindowRect(id, lpRect) ? TRUE : FALSE;
}

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  RECT r = w->windowRect;
  if (!(uFlags & SWP_NOMOVE)) {
    // Moving keeps the extent: 10, 10, 110, 60 moved to 200, 300 becomes 200, 300, 300, 350.
    // Sizing comes after, so it measures from the new corner.
    LONG width = r.right - r.left, height = r.bottom - r.top;
    r = RECT{x, y, x + width, y + height};
  }
  bool resized = false;
  if (!(uFlags & SWP_NOSIZE)) {
    const SIZE track = MaxTrackSize();
    cx = HoldExtent(cx, track.cx);
    cy = HoldExtent(cy, track.cy);
    resized = cx != r.right - r.left || cy != r.bottom - r.top;
    r.right = r.left + cx;
    r.bottom = r.top + cy;
  }
  if (!(uFlags & SWP_NOZORDER)) {
    if (hWndInsertAfter == HWND_TOPMOST)
      w->topmost = true;
    else if (hWndInsertAfter == HWND_NOTOPMOST)
      w->topmost = false;
  }
  w->windowRect = r;
  be().setWindowGeometry(w->native, r.left, r.top, r.right - r.left, r.bottom - r.top);
  // A window without a frame has its client area the size of the window; a framed one learns
  // its new client size from the window system.
  if (resized && KindOf(w->style, w->parent) != backend::WindowKind::TopLevel)
    ApplyClientSize(*w, r.right - r.left, r.bottom - r.top, SIZE_RESTORED);
  // The WM_SIZE handler may have destroyed the window; the call still counts as done.
  w = FindWindow(hWnd);
  if (!w)
    return TRUE;
  // Show returns early for a visible window, so ShowNative is called directly there.
  if (uFlags & SWP_SHOWWINDOW) {
    if (w->visible)
      ShowNative(*w, true);
    else
      Show(*w, true);
  } else if (uFlags & SWP_HIDEWINDOW) {
    Show(*w, false);
  } else if (w->visible && !(uFlags & SWP_NOZORDER)) {
    ShowNative(*w, true);
  }
  return TRUE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  BOOL was = w->visible;
  Show(*w, nCmdShow != SW_HIDE);
  return was;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  w->title = lpString ? lpString : "";
  // A control's text is set through its dialog's native window, by control identifier.
  if (w->isControl) {
    if (Window *dlg = FindWindow(w->parent); dlg && dlg->native)
      be().setControlText(dlg->native, w->controlId, w->title);
  } else {
    be().setWindowTitle(w->native, w->title);
  }
  return TRUE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  Window *w = FindWindow(hWnd);
  if (!w || !lpString || nMaxCount <= 0)
    return 0;
  // nMaxCount includes the terminator: for "Settings" and a count of 5, "Sett" is copied and 4
  // returned.
  size_t n = std::min(w->title.size(), size_t(nMaxCount - 1));
  std::memcpy(lpString, w->title.data(), n);
  lpString[n] = '\0';
  return int(n);
}

HWND GetParent(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  return w && (w->style & WS_CHILD) ? w->parent : nullptr;
}

LONG GetWindowStyle(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  return w ? LONG(w->style) : 0;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  BOOL wasDisabled = !w->enabled;
  w->enabled = bEnable != FALSE;
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  return w && w->enabled ? TRUE : FALSE;
}

HWND GetActiveWindow() {
  return state().activeWindow;
}

HWND SetActiveWindow(HWND hWnd) {
  auto &s = state();
  HWND previous = s.activeWindow;
  if (previous == hWnd || !FindWindow(hWnd))
    return previous;
  // Stored before the messages, so handlers asking GetActiveWindow see the new window. The one
  // losing activation is told first.
  s.activeWindow = hWnd;
  if (previous && FindWindow(previous))
    SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hWnd));
  SendMessageA(hWnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
  return previous;
}
