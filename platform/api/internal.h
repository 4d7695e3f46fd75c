// State shared by the API's own source files: the window table, the queue and device contexts.
// Nothing outside platform/api includes this.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/menu_model.h"
#include "platform/api/pixel.h"
#include "platform/backend/backend.h"
#include "platform/wintypes/dialog_template.h"
#include "platform/wintypes/windef.h"

namespace platform::detail {

// Our handles carry this tag so that they never look like an X11 window id.
constexpr uintptr_t kHandleTag = uintptr_t(1) << 40;

struct DeviceContext;

// A message as the queue hands it out.
inline MSG MakeMessage(HWND h, UINT message, WPARAM wp, LPARAM lp) {
  MSG m{};
  m.hwnd = h;
  m.message = message;
  m.wParam = wp;
  m.lParam = lp;
  return m;
}

// An empty rectangle that any union replaces.
constexpr RECT kNothingDirty = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};

// A window's pixels, clientWidth times clientHeight, in memory the backend gave for them.
struct WindowSurface {
  std::unique_ptr<backend::SurfaceMemory> memory;
  platform::SurfacePixel *data() const { return memory ? memory->pixels() : nullptr; }
  platform::SurfacePixel &operator[](size_t i) const { return data()[i]; }
};

struct Window {
  HWND handle = nullptr;
  HWND parent = nullptr; // ours or a foreign host's id
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string title;
  RECT windowRect{};   // outer rectangle, screen coordinates
  int clientWidth = 0; // the surface's size
  int clientHeight = 0;
  WindowSurface surface;      // 0xFFRRGGBB, the screen's layout
  bool presentUnread = false; // presented; the window system may still be reading the surface
  bool presented = false;     // has shown a frame
  // The icon WM_SETICON set: handed to the window system with the window's first frame, not
  // before it (drawing and handing over every size takes the time of a frame or more).
  HICON icon = nullptr;
  bool visible = false;
  bool enabled = true;
  bool destroying = false;
  bool topmost = false;
  bool takesScreen = false; // shown full-screen, holding the keyboard and the pointer
  // The pending update: one per window, its erase flag the OR of every request.
  bool updatePending = false;
  bool updateErase = false;
  RECT updateRect{};
  HMENU menu = nullptr;
  backend::NativeId native = 0;
  // Dialogs and their controls. A control has no native window of its own: the dialog's
  // native window shows it, and its text is the window's title.
  INT_PTR (*dlgProc)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  const platform::DialogTemplate *dialogTemplate = nullptr;
  bool dialogEnded = false;
  INT_PTR dialogResult = 0;
  HWND focus = nullptr; // a dialog's focused control
  bool isControl = false;
  int controlId = 0;
  std::string controlClass;              // "BUTTON", "STATIC" or "EDIT"
  DeviceContext *paintDC = nullptr;      // the context of a paint in progress
  std::vector<DeviceContext *> contexts; // every open context, cut loose when the window goes
};

struct DeviceContext : HDC__ {
  Window *window = nullptr; // null once the window is destroyed
  HWND hwnd = nullptr;
  COLORREF bkColor = 0x00FFFFFF;
  bool inPaint = false;
};

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT period = 0;
  DWORD due = 0;
  TIMERPROC proc = nullptr;
};

struct State {
  std::map<uintptr_t, std::unique_ptr<Window>> windows; // by handle value, in creation order
  uintptr_t nextHandle = 1;
  std::map<std::string, WNDCLASSA> classes;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::vector<Timer> timers;
  bool quitPending = false;
  int quitCode = 0;
  int cursorCount = 0;
  HWND activeWindow = nullptr;
  std::string commandLine;
  DeviceContext *activePaint = nullptr;
  // The answer of the common file dialog in progress.
  bool fileDialogDone = false;
  bool fileDialogAccepted = false;
  std::string fileDialogPath;
};

State &state();

// The window behind one of our handles, or null (foreign ids and dead handles alike).
Window *FindWindow(HWND hwnd);
Window *FindByNative(backend::NativeId id);

// Grows a rectangle to cover another; an empty `into` takes `add` whole.
void UnionRect(RECT &into, const RECT &add);
bool IsEmpty(const RECT &r);
RECT Intersect(const RECT &a, const RECT &b);

// Points a window's contexts at its surface again after the surface changed or went away.
void RetargetContexts(Window &w);

// Opens and closes a device context on a window.
DeviceContext *OpenContext(Window &w, const RECT &clip, bool inPaint);
void CloseContext(DeviceContext *dc);

// Shows what a context drew and the screen does not show yet.
void FlushDrawing(DeviceContext &dc);
// Hands the window's icon to the window system.
void GiveIcon(const Window &w);
// Before the window's surface is written again after a present: waits until the window system
// has read it, and gives the window's contexts their clips back.
void ResumeDrawing(Window &w);

// Resizes a window's surface to the client size (new pixels black) and sends WM_SIZE.
void ApplyClientSize(Window &w, int width, int height, UINT sizeType);

// Hands a menu to the window whose bar it becomes.
void AdoptMenu(HMENU menu, HWND owner);

// Shows a window's menu model on its native menu bar again.
void MirrorMenuBar(Window &w);

// Makes a window: the work of CreateWindowExA, for a given kind (a dialog with its template).
HWND MakeWindow(DWORD exStyle, WNDPROC proc, LPCSTR title, DWORD style, int x, int y, int width,
                int height, HWND parent, HMENU menu, LPVOID param, backend::WindowKind kind,
                const platform::DialogTemplate *dialog);
backend::WindowKind KindOf(DWORD style, HWND parent);

// Runs messages for every window until `done` says so, with `owner` disabled meanwhile; then
// enables the owner again and gives it back the activation.
void RunModal(HWND owner, HWND dialog, const std::function<bool()> &done);

// Reads every waiting event from the backend and turns it into messages.
void PollBackend();
// Blocks in the backend until input may be there or the next timer is due.
void WaitForInput();

} // namespace platform::detail
