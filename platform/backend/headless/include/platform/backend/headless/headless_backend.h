// The in-memory backend: windows that imitate a window system (a window shown is exposed, a
// top-level window resized reports its new size), a virtual clock, and what a test needs to
// drive it and look at it: injected input, the pixels as presented, beeps and the cursor.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"

namespace backend {

class HeadlessBackend : public Backend {
public:
  HeadlessBackend();

  // The Backend interface.
  bool createWindow(const WindowSpec &request, CreatedWindow *out) override;
  void destroyWindow(NativeId id) override;
  void setWindowTitle(NativeId id, const std::string &title) override;
  void setWindowIcon(NativeId id, const std::vector<SurfaceView> &images) override;
  void setWindowGeometry(NativeId id, int x, int y, int width, int height) override;
  void showWindow(NativeId id, bool show, bool topmost) override;
  void setMenuBar(NativeId id, const std::vector<MenuItemModel> &menuBar) override;
  void activateWindow(NativeId id) override;
  void raiseWindow(NativeId id) override;
  void setFullScreen(NativeId id, bool fullScreen) override;
  void grabInput(NativeId id, bool grab) override;
  void setControlText(NativeId dialog, int controlId, const std::string &text) override;
  void setControlFocus(NativeId dialog, int controlId) override;
  bool startFileDialog(const FileDialogSpec &request) override;
  void present(NativeId id, const SurfaceView &surface, const RECT &area) override;
  void attachSurface(NativeId id, const SurfaceView &surface) override;
  void beginDrawing(NativeId id) override;
  std::unique_ptr<SurfaceMemory> allocateSurface(NativeId id, size_t count) override;
  bool pollEvent(Event *out) override;
  void waitForEvents(int64_t timeoutMs) override;
  uint32_t tickCount() override;
  void sleep(uint32_t ms) override;
  SYSTEMTIME localTime() override;
  void beep() override;
  void setCursorVisible(bool visible) override;
  ScreenMetrics screenMetrics() override;
  Capabilities capabilities() override;
  ForeignWindow lookUpForeignWindow(uintptr_t id) override;
  bool foreignWindowRect(uintptr_t id, RECT *out) override;

  // The screen: its size and the client size of a full-screen window.
  void SetScreen(int width, int height, int fullScreenWidth, int fullScreenHeight);
  // The bounding box of several monitors; unset, the one screen is all there is.
  void SetVirtualScreen(int width, int height);

  // The virtual clock. Every read returns the time and then moves it on by the step (1 ms
  // unless set), so that a busy wait on the clock ends; waiting for events and a sleep jump to
  // the deadline. How often it was read, and how long was slept, tell a wait's kind.
  void SetTickCount(uint32_t ms) { ticks_ = ms; }
  void Advance(uint32_t ms) { ticks_ += ms; }
  void SetTickStep(uint32_t ms) { tickStep_ = ms; }
  uint32_t Now() const { return ticks_; }
  uint64_t TickReads() const { return tickReads_; }
  uint64_t SleptMs() const { return sleptMs_; }
  void SetLocalTime(const SYSTEMTIME &time) { localTime_ = time; }

  // Input, queued as a window system would deliver it.
  void KeyDown(HWND hwnd, UINT vk, bool repeat = false);
  // A key in a dialog whose focus the window system moved itself, as Qt does on Tab or a click:
  // the key says which control had it.
  void KeyDownOnControl(HWND dialog, int focusedControl, UINT vk);
  void KeyUp(HWND hwnd, UINT vk);
  void SysKeyDown(HWND hwnd, UINT vk);
  void ButtonDown(HWND hwnd, int button, int x = 0, int y = 0);
  void MouseMove(HWND hwnd, int x, int y);
  void Resize(HWND hwnd, int width, int height); // the user dragging the border
  // The window system's focus moving to or from a window (a window manager activating it).
  void FocusIn(HWND hwnd);
  void FocusOut(HWND hwnd);
  void Obscure(HWND hwnd); // another program's window mapped over this one
  void Close(HWND hwnd);   // the caption's close button
  void Expose(HWND hwnd, const RECT &area);
  void PickMenu(HWND hwnd, UINT command);

  // Answers for dialogs, in the order the dialogs appear. A script runs once its dialog is on
  // the screen; it may type into fields and press buttons (or do nothing at all). A dialog that
  // appears with no script left is cancelled through its close box and counted.
  using DialogScript = std::function<void(HWND dialog)>;
  void ScriptDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }
  void TypeText(HWND dialog, int controlId, const std::string &text);
  void ClickButton(HWND dialog, int controlId);
  // Answers for file dialogs: the chosen path, or nothing for Cancel. Unscripted ones cancel.
  using FileDialogScript = std::function<std::optional<std::string>(const FileDialogSpec &)>;
  void ScriptFileDialog(FileDialogScript script) { fileScripts_.push_back(std::move(script)); }
  int UnscriptedDialogs() const { return unscripted_; }
  size_t PendingScripts() const { return dialogScripts_.size() + fileScripts_.size(); }
  const std::optional<FileDialogSpec> &LastFileDialog() const { return lastFileDialog_; }

  // Host windows of other programs, by window-system id. Removing one destroys its children.
  void AddHostWindow(uintptr_t id, const RECT &outer);
  void RemoveHostWindow(uintptr_t id);

  // Looking at what the window system shows.
  struct NativeWindow {
    HWND handle = nullptr;
    WindowKind kind = WindowKind::TopLevel;
    NativeId parent = 0;
    uintptr_t foreignParent = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::string title;
    struct IconImage {
      int width = 0, height = 0;
      std::vector<COLORREF> pixels; // as the program gave them
    };
    std::vector<IconImage> icon; // one image per size, as given
    bool shown = false;
    bool topmost = false;
    std::vector<MenuItemModel> menuBar;
    const platform::DialogTemplate *dialog = nullptr;
    std::map<int, std::string> controlTexts; // as the dialog shows them
    int focusedControl = 0;
    int activations = 0;
    int raises = 0;
    bool fullScreen = false;
    bool grabsInput = false;
    std::vector<platform::SurfacePixel> screen; // the pixels as last presented
    int presents = 0;
    RECT lastPresent{};
    // As a window system that reads the surface in place after a present would still be doing,
    // until beginDrawing: what it reads, to be told apart from what was written meanwhile.
    SurfaceView unread;
    int drawingWaits = 0;
    int writesWhileRead = 0; // surface pixels changed while the window system read them
  };
  const NativeWindow *Find(HWND hwnd) const;
  std::string ControlText(HWND dialog, int controlId) const;
  // A pixel as last presented, as a COLORREF; 0xFFFFFFFF outside the window.
  COLORREF ScreenPixel(HWND hwnd, int x, int y) const;
  int Beeps() const { return beeps_; }
  // What it answers it can do: foreign child windows and the input grab unless set otherwise.
  void SetCapabilities(const Capabilities &can) { capabilities_ = can; }
  // How many surfaces were asked of it rather than made in ordinary memory by the api.
  int SurfacesAllocated() const { return surfacesAllocated_; }
  bool CursorVisible() const { return cursorVisible_; }
  bool Pending() const { return !events_.empty(); }

private:
  NativeWindow *FindMutable(HWND hwnd);
  NativeId IdOf(HWND hwnd) const;
  void Push(Event e) { events_.push_back(e); }
  // Counts a write into the presented area that came before beginDrawing, and forgets the read.
  static void EndRead(NativeWindow &w);

  std::map<NativeId, NativeWindow> windows_;
  std::map<uintptr_t, RECT> hosts_;
  std::deque<Event> events_;
  std::deque<DialogScript> dialogScripts_;
  std::deque<FileDialogScript> fileScripts_;
  std::vector<NativeId> dialogsToAnswer_;
  std::optional<FileDialogSpec> lastFileDialog_;
  bool fileDialogOpen_ = false; // answered at the next poll, once the dialog runs
  int unscripted_ = 0;
  NativeId nextId_ = 1;
  uint32_t ticks_ = 1000;
  uint32_t tickStep_ = 1;
  uint64_t tickReads_ = 0;
  uint64_t sleptMs_ = 0;
  SYSTEMTIME localTime_{};
  int beeps_ = 0;
  bool cursorVisible_ = true;
  ScreenMetrics metrics_{};
  Capabilities capabilities_;
  int surfacesAllocated_ = 0;
};

} // namespace backend
