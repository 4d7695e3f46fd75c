// Update regions, BeginPaint/EndPaint and device contexts of windows.
#include "platform/api/frame_log.h"
#include "platform/api/internal.h"
#include "platform/api/winapi.h"

using namespace platform::detail;

namespace {

RECT ClientOf(const Window &w) {
  return RECT{0, 0, w.clientWidth, w.clientHeight};
}

// A handle is the HDC__ base of a DeviceContext, so the cast back holds only for handles that
// OpenContext made.
HDC ToHandle(DeviceContext *dc) {
  return static_cast<HDC>(dc);
}
DeviceContext *FromHandle(HDC hdc) {
  return static_cast<DeviceContext *>(hdc);
}

} // namespace

namespace platform::detail {

DeviceContext *OpenContext(Window &w, const RECT &clip, bool inPaint) {
  // Must come first: the new context starts unparked and could otherwise write while the window
  // system still reads the surface.
  ResumeDrawing(w);
  auto *dc = new DeviceContext;
  dc->window = &w;
  dc->hwnd = w.handle;
  dc->clip = clip;
  dc->inPaint = inPaint;
  w.contexts.push_back(dc);
  RetargetContexts(w);
  return dc;
}

// Clips are only ever cut down here; a surface that grows does not widen an open context.
void RetargetContexts(Window &w) {
  const RECT surface = {0, 0, w.clientWidth, w.clientHeight};
  for (DeviceContext *dc : w.contexts) {
    // A parked context has its real clip in parkedClip; the empty one in `clip` must stay, as it
    // sends SetPixelV down the waiting path.
    RECT &clip = dc->parked ? dc->parkedClip : dc->clip;
    clip = Intersect(clip, surface);
    dc->pixels = w.surface.data();
    dc->stride = size_t(w.clientWidth);
  }
}

void CloseContext(DeviceContext *dc) {
  // A context may outlive its window, whose pointer is then null.
  if (dc->window)
    std::erase(dc->window->contexts, dc);
  if (state().activePaint == dc)
    state().activePaint = nullptr;
  delete dc;
}

void FlushDrawing(DeviceContext &dc) {
  if (IsEmpty(dc.dirty))
    return;
  Window *w = dc.window;
  if (w && w->visible && w->native) {
    backend::SurfaceView view{w->surface.data(), w->clientWidth, w->clientHeight};
    backend::CurrentBackend().present(w->native, view, dc.dirty);
    frame_log::NotePresent(w->clientWidth, w->clientHeight);
    if (!w->presented) {
      w->presented = true;
      GiveIcon(*w);
    }
    // Contexts still open write again only once the window system has read the surface.
    w->presentUnread = true;
    for (DeviceContext *open : w->contexts) {
      if (open->parked)
        continue;
      open->parkedClip = open->clip;
      open->clip = RECT{0, 0, 0, 0};
      open->parked = true;
    }
  }
  dc.dirty = kNothingDirty;
}

void ResumeDrawing(Window &w) {
  if (!w.presentUnread)
    return;
  w.presentUnread = false;
  // The wait comes before any clip is given back, since a restored clip lets SetPixelV write at
  // once.
  if (w.native)
    backend::CurrentBackend().beginDrawing(w.native);
  for (DeviceContext *dc : w.contexts) {
    if (!dc->parked)
      continue;
    dc->clip = dc->parkedClip;
    dc->parked = false;
  }
}

BOOL SetPixelAfterPresent(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext *dc = FromHandle(hdc);
  if (dc->window)
    ResumeDrawing(*dc->window);
  // Still parked means the window is gone. Otherwise SetPixelV runs with the real clip, and a
  // point outside it fails there instead of coming back here.
  return dc->parked ? FALSE : SetPixelV(hdc, x, y, color);
}

} // namespace platform::detail

BOOL InvalidateRect(HWND hWnd, const RECT *lpRect, BOOL bErase) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  RECT area = lpRect ? Intersect(*lpRect, ClientOf(*w)) : ClientOf(*w);
  // An empty area starts no update, but may still add its erase flag to a pending one.
  if (IsEmpty(area) && !w->updatePending)
    return TRUE;
  UnionRect(w->updateRect, area);
  w->updatePending = true;
  w->updateErase = w->updateErase || bErase;
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT *) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  // The rectangle is ignored: the whole window becomes valid.
  w->updatePending = false;
  w->updateErase = false;
  w->updateRect = RECT{0, 0, 0, 0};
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return FALSE;
  // Calls the window procedure directly, ahead of anything queued; a hidden window keeps its
  // update pending.
  if (w->updatePending && w->visible)
    SendMessageA(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  Window *w = FindWindow(hWnd);
  if (!w || !lpPaint)
    return nullptr;
  // The clip is taken before the update is cleared below. An update of {10, 10, 900, 50} in a 640
  // by 480 client gives {10, 10, 640, 50}; with no update pending it is empty and nothing can be
  // drawn.
  DeviceContext *dc = OpenContext(
      *w, w->updatePending ? Intersect(w->updateRect, ClientOf(*w)) : RECT{0, 0, 0, 0}, true);
  bool erase = w->updatePending && w->updateErase;
  // Cleared before WM_ERASEBKGND is sent, so an InvalidateRect made by its handler survives as a
  // new update.
  w->updatePending = false;
  w->updateErase = false;
  w->updateRect = RECT{0, 0, 0, 0};
  w->paintDC = dc;
  state().activePaint = dc;

  *lpPaint = PAINTSTRUCT{};
  lpPaint->hdc = ToHandle(dc);
  lpPaint->rcPaint = dc->clip;
  // fErase stays TRUE when the handler returned 0, telling the caller that the background is still
  // to be erased.
  if (erase)
    lpPaint->fErase = SendMessageA(hWnd, WM_ERASEBKGND, WPARAM(lpPaint->hdc), 0) ? FALSE : TRUE;
  return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT *lpPaint) {
  if (!lpPaint || !lpPaint->hdc)
    return FALSE;
  DeviceContext *dc = FromHandle(lpPaint->hdc);
  // The dirty area lives in the context, so it must be shown before CloseContext deletes it.
  FlushDrawing(*dc);
  // Looked up by handle, as the window may have been destroyed during the paint.
  if (Window *w = FindWindow(hWnd); w && w->paintDC == dc)
    w->paintDC = nullptr;
  CloseContext(dc);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  Window *w = FindWindow(hWnd);
  if (!w)
    return nullptr;
  // Covers the whole client area and leaves a pending update as it is.
  return ToHandle(OpenContext(*w, ClientOf(*w), false));
}

int ReleaseDC(HWND, HDC hDC) {
  if (!hDC)
    return 0;
  DeviceContext *dc = FromHandle(hDC);
  FlushDrawing(*dc);
  CloseContext(dc);
  return 1;
}
