#include "platform/backend/headless/headless_backend.h"

#include <algorithm>
#include <stdexcept>

namespace backend {

HeadlessBackend::HeadlessBackend() {
  SetScreen(1024, 768, 1024, 728);
  localTime_.wYear = 2026;
  localTime_.wMonth = 1;
  localTime_.wDay = 1;
  // Hosts of its own making (AddHostWindow), and input held for whichever window asks.
  capabilities_.foreignChildWindows = true;
  capabilities_.inputGrab = true;
  capabilities_.windowSystem = "headless";
}

void HeadlessBackend::SetScreen(int width, int height, int fullScreenWidth, int fullScreenHeight) {
  // Replaces the whole record, so a virtual size set earlier is lost: call SetVirtualScreen after
  // this.
  metrics_ = ScreenMetrics{width, height, fullScreenWidth, fullScreenHeight};
}

void HeadlessBackend::SetVirtualScreen(int width, int height) {
  metrics_.virtualWidth = width;
  metrics_.virtualHeight = height;
}

// A child needs a live parent, and a foreign child a host added by AddHostWindow. Both checks come
// before an id is taken, so a refused call leaves no record and does not touch `out`.
bool HeadlessBackend::createWindow(const WindowSpec &request, CreatedWindow *out) {
  if (request.kind == WindowKind::ForeignChild && !hosts_.count(request.foreignParent))
    return false;
  if (request.kind == WindowKind::Child && !windows_.count(request.parent))
    return false;
  // Ids start at 1 and are not handed out again after a window is destroyed, which leaves 0 free
  // to mean "no window" in IdOf.
  NativeId id = nextId_++;
  NativeWindow &w = windows_[id];
  w.handle = request.handle;
  w.kind = request.kind;
  w.parent = request.parent;
  w.foreignParent = request.foreignParent;
  w.x = request.x;
  w.y = request.y;
  // A negative size becomes 0; cast to size_t for the pixel count below, it would turn into a huge
  // number.
  w.width = std::max(0, request.width);
  w.height = std::max(0, request.height);
  w.title = request.title;
  w.topmost = request.topmost;
  if (request.menuBar)
    w.menuBar = *request.menuBar;
  if (request.dialog) {
    // Dialog units at the base units of an 8-point dialog font: 6 by 13 pixels.
    w.dialog = request.dialog;
    // The template's size replaces the requested one, rounded down: 200 by 100 units gives 200 * 6
    // / 4 = 300 and 100 * 13 / 8 = 162 pixels.
    w.width = request.dialog->cx * 6 / 4;
    w.height = request.dialog->cy * 13 / 8;
    for (size_t i = 0; i < request.dialog->controlCount; ++i) {
      const auto &c = request.dialog->controls[i];
      // Controls that share an id share one entry, and the last one's text stays.
      w.controlTexts[c.id] = c.text ? c.text : "";
    }
  }
  // Made only once the dialog size is known, because ScreenPixel refuses a buffer that does not
  // match the window's size.
  w.screen.assign(size_t(w.width) * size_t(w.height), 0);
  // In memory a menu bar takes no room: the client area is the whole window.
  *out = CreatedWindow{id, w.width, w.height};
  return true;
}

// Takes the window's waiting answer and queued events along, so a later poll neither runs a script
// for it nor delivers an event with a dead id.
void HeadlessBackend::destroyWindow(NativeId id) {
  windows_.erase(id);
  std::erase(dialogsToAnswer_, id);
  std::erase_if(events_, [&](const Event &e) { return e.window == id; });
}

void HeadlessBackend::setWindowTitle(NativeId id, const std::string &title) {
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.title = title;
}

void HeadlessBackend::setWindowIcon(NativeId id, const std::vector<SurfaceView> &images) {
  auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  it->second.icon.clear();
  for (const SurfaceView &image : images) {
    NativeWindow::IconImage &kept = it->second.icon.emplace_back();
    kept.width = image.width;
    kept.height = image.height;
    // Sized first: the transform takes its count of source pixels from here.
    kept.pixels.resize(size_t(image.width) * size_t(image.height));
    std::transform(image.pixels, image.pixels + kept.pixels.size(), kept.pixels.begin(),
                   platform::ToColorRef);
  }
}

void HeadlessBackend::setWindowGeometry(NativeId id, int x, int y, int width, int height) {
  auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  NativeWindow &w = it->second;
  // Compared before the new size is stored. A plain move keeps the pixels and queues nothing.
  bool resized = w.width != width || w.height != height;
  w.x = x;
  w.y = y;
  w.width = std::max(0, width);
  w.height = std::max(0, height);
  if (resized) {
    w.screen.assign(size_t(w.width) * size_t(w.height), 0);
    // Other kinds of window change size without an event.
    if (w.kind == WindowKind::TopLevel)
      Push(Event{.type = EventType::Resized,
                 .window = id,
                 .width = w.width,
                 .height = w.height,
                 .text = {}});
  }
}

void HeadlessBackend::showWindow(NativeId id, bool show, bool topmost) {
  auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  // Only the step from hidden to shown asks for an answer, so showing a visible dialog again does
  // not use up a second script. This must be tested before `shown` is set below.
  if (show && !it->second.shown && it->second.kind == WindowKind::Dialog)
    dialogsToAnswer_.push_back(id);
  it->second.shown = show;
  it->second.topmost = topmost;
}

void HeadlessBackend::activateWindow(NativeId id) {
  // Only counted: no focus event follows, and a test that wants one calls FocusIn.
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.activations++;
}

void HeadlessBackend::raiseWindow(NativeId id) {
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.raises++;
}

void HeadlessBackend::setFullScreen(NativeId id, bool fullScreen) {
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.fullScreen = fullScreen;
}

void HeadlessBackend::grabInput(NativeId id, bool grab) {
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.grabsInput = grab;
}

void HeadlessBackend::setControlText(NativeId dialog, int controlId, const std::string &text) {
  if (auto it = windows_.find(dialog); it != windows_.end())
    it->second.controlTexts[controlId] = text;
}

void HeadlessBackend::setControlFocus(NativeId dialog, int controlId) {
  if (auto it = windows_.find(dialog); it != windows_.end())
    it->second.focusedControl = controlId;
}

// Holds one request at a time; the FileDialogDone event comes from the next pollEvent, not from
// here.
bool HeadlessBackend::startFileDialog(const FileDialogSpec &request) {
  lastFileDialog_ = request;
  fileDialogOpen_ = true;
  return true;
}

void HeadlessBackend::TypeText(HWND dialog, int controlId, const std::string &text) {
  NativeId id = IdOf(dialog);
  // Stored before the event is queued, so the field already shows the text when the event is
  // handled.
  setControlText(id, controlId, text);
  Push(Event{
      .type = EventType::TextChanged, .window = id, .command = UINT(controlId), .text = text});
}

void HeadlessBackend::ClickButton(HWND dialog, int controlId) {
  Push(Event{.type = EventType::ControlClicked,
             .window = IdOf(dialog),
             .command = UINT(controlId),
             .text = {}});
}

std::string HeadlessBackend::ControlText(HWND dialog, int controlId) const {
  const NativeWindow *w = Find(dialog);
  if (!w)
    return "";
  auto it = w->controlTexts.find(controlId);
  return it == w->controlTexts.end() ? "" : it->second;
}

void HeadlessBackend::setMenuBar(NativeId id, const std::vector<MenuItemModel> &menuBar) {
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.menuBar = menuBar;
}

void HeadlessBackend::present(NativeId id, const SurfaceView &surface, const RECT &area) {
  auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  NativeWindow &w = it->second;
  // Also the way back from Resize, which leaves no pixels: the buffer starts as zeros and only the
  // presented area is filled.
  if (w.screen.size() != size_t(surface.width) * size_t(surface.height)) {
    w.screen.assign(size_t(surface.width) * size_t(surface.height), 0);
  }
  // The area is clipped to the surface: on one 800 wide, -5 to 2000 becomes 0 to 800. An area that
  // ends before it starts copies nothing.
  int left = std::max<int>(0, area.left), top = std::max<int>(0, area.top);
  int right = std::min<int>(surface.width, area.right);
  int bottom = std::min<int>(surface.height, area.bottom);
  for (int y = top; y < bottom; ++y)
    std::copy_n(surface.pixels + size_t(y) * surface.width + left, std::max(0, right - left),
                w.screen.begin() + size_t(y) * surface.width + left);
  EndRead(w);
  w.presents++;
  w.lastPresent = area;
  // Keeps a view, not a copy: EndRead looks through it at the program's own pixels, so they must
  // live until beginDrawing, attachSurface or the next present drops the view.
  w.unread = surface;
}

// `screen` holds the pixels as copied at the present and the view shows them as they are now, so a
// difference means a write in between. The view is cleared first, so each read is judged once and
// adds at most one to the count, however many pixels differ.
void HeadlessBackend::EndRead(NativeWindow &w) {
  const SurfaceView read = w.unread;
  w.unread = SurfaceView();
  // Nothing was being read, or a resize has since replaced the buffer and there is nothing to
  // compare with.
  if (!read.pixels || size_t(read.width) * size_t(read.height) != w.screen.size())
    return;
  const RECT &area = w.lastPresent;
  const int left = std::max<int>(0, area.left), top = std::max<int>(0, area.top);
  const int right = std::min<int>(read.width, area.right);
  const int bottom = std::min<int>(read.height, area.bottom);
  for (int y = top; y < bottom; ++y) {
    const size_t row = size_t(y) * size_t(read.width);
    if (!std::equal(read.pixels + row + left, read.pixels + row + std::max(left, right),
                    w.screen.begin() + ptrdiff_t(row) + left)) {
      w.writesWhileRead++;
      return;
    }
  }
}

void HeadlessBackend::attachSurface(NativeId id, const SurfaceView &) {
  // New pixels: the old ones may be gone already, and nothing reads them any more.
  if (auto it = windows_.find(id); it != windows_.end())
    it->second.unread = SurfaceView();
}

void HeadlessBackend::beginDrawing(NativeId id) {
  auto it = windows_.find(id);
  if (it == windows_.end())
    return;
  EndRead(it->second);
  // Counts every call for a live window, even when no present was being read.
  it->second.drawingWaits++;
}

bool HeadlessBackend::pollEvent(Event *out) {
  // A dialog now on the screen gets its answer, as a user would give it.
  while (!dialogsToAnswer_.empty()) {
    NativeId id = dialogsToAnswer_.front();
    // Removed before the script runs, since the script may lead to calls that change this list.
    dialogsToAnswer_.erase(dialogsToAnswer_.begin());
    auto it = windows_.find(id);
    if (it == windows_.end())
      continue;
    if (dialogScripts_.empty()) {
      ++unscripted_;
      Push(Event{.type = EventType::CloseRequested, .window = id, .text = {}});
    } else {
      DialogScript script = std::move(dialogScripts_.front());
      dialogScripts_.pop_front();
      script(it->second.handle);
    }
  }
  if (fileDialogOpen_) {
    fileDialogOpen_ = false;
    // Stays empty for Cancel, whether the script chose it or none was left; only the latter is
    // counted as unscripted.
    std::optional<std::string> answer;
    if (fileScripts_.empty()) {
      ++unscripted_;
    } else {
      FileDialogScript script = std::move(fileScripts_.front());
      fileScripts_.pop_front();
      answer = script(*lastFileDialog_);
    }
    Push(Event{.type = EventType::FileDialogDone,
               .window = lastFileDialog_->owner,
               .state = answer ? 1u : 0u,
               .text = answer.value_or("")});
  }
  if (events_.empty())
    return false;
  *out = events_.front();
  events_.pop_front();
  return true;
}

// Returns at once if pollEvent would have something to deliver. Otherwise the clock jumps without
// sleeping: at tick 1000, a wait of 250 ends at 1250. A negative timeout means no deadline, and
// here that would hang for good, so it throws.
void HeadlessBackend::waitForEvents(int64_t timeoutMs) {
  if (!events_.empty() || !dialogsToAnswer_.empty() || fileDialogOpen_)
    return;
  if (timeoutMs < 0)
    throw std::logic_error("headless backend: waiting for input that nothing will send");
  ticks_ += uint32_t(timeoutMs);
}

uint32_t HeadlessBackend::tickCount() {
  uint32_t now = ticks_;
  ticks_ += tickStep_;
  ++tickReads_;
  return now;
}

void HeadlessBackend::sleep(uint32_t ms) {
  ticks_ += ms;
  sleptMs_ += ms;
}

SYSTEMTIME HeadlessBackend::localTime() {
  return localTime_;
}

void HeadlessBackend::beep() {
  ++beeps_;
}

void HeadlessBackend::setCursorVisible(bool visible) {
  cursorVisible_ = visible;
}

ScreenMetrics HeadlessBackend::screenMetrics() {
  return metrics_;
}

Capabilities HeadlessBackend::capabilities() {
  return capabilities_;
}

std::unique_ptr<SurfaceMemory> HeadlessBackend::allocateSurface(NativeId, size_t count) {
  ++surfacesAllocated_;
  return HeapSurfaceMemory(count);
}

ForeignWindow HeadlessBackend::lookUpForeignWindow(uintptr_t id) {
  return hosts_.count(id) != 0 ? ForeignWindow::Usable : ForeignWindow::Missing;
}

bool HeadlessBackend::foreignWindowRect(uintptr_t id, RECT *out) {
  auto it = hosts_.find(id);
  if (it == hosts_.end())
    return false;
  *out = it->second;
  return true;
}

// Gives 0 for an unknown handle. The input methods do not check for that: their event is still
// queued, with window 0.
NativeId HeadlessBackend::IdOf(HWND hwnd) const {
  for (auto &[id, w] : windows_)
    if (w.handle == hwnd)
      return id;
  return 0;
}

const HeadlessBackend::NativeWindow *HeadlessBackend::Find(HWND hwnd) const {
  NativeId id = IdOf(hwnd);
  // `at` cannot throw, as the id was just found in the map. The pointer holds until that window is
  // destroyed.
  return id ? &windows_.at(id) : nullptr;
}

HeadlessBackend::NativeWindow *HeadlessBackend::FindMutable(HWND hwnd) {
  NativeId id = IdOf(hwnd);
  return id ? &windows_.at(id) : nullptr;
}

COLORREF HeadlessBackend::ScreenPixel(HWND hwnd, int x, int y) const {
  const NativeWindow *w = Find(hwnd);
  // The size test covers the time between Resize and the next present, when the window holds no
  // pixels.
  if (!w || x < 0 || y < 0 || x >= w->width || y >= w->height ||
      w->screen.size() != size_t(w->width) * size_t(w->height))
    return 0xFFFFFFFF;
  return platform::ToColorRef(w->screen[size_t(y) * w->width + x]);
}

void HeadlessBackend::KeyDown(HWND hwnd, UINT vk, bool repeat) {
  Push(Event{
      .type = EventType::KeyDown, .window = IdOf(hwnd), .vk = vk, .repeat = repeat, .text = {}});
}

void HeadlessBackend::KeyDownOnControl(HWND dialog, int focusedControl, UINT vk) {
  if (NativeWindow *w = FindMutable(dialog))
    w->focusedControl = focusedControl;
  Push(Event{.type = EventType::KeyDown,
             .window = IdOf(dialog),
             .vk = vk,
             .command = UINT(focusedControl),
             .text = {}});
}

void HeadlessBackend::KeyUp(HWND hwnd, UINT vk) {
  Push(Event{.type = EventType::KeyUp, .window = IdOf(hwnd), .vk = vk, .text = {}});
}

void HeadlessBackend::SysKeyDown(HWND hwnd, UINT vk) {
  Push(Event{.type = EventType::SysKeyDown, .window = IdOf(hwnd), .vk = vk, .text = {}});
}

void HeadlessBackend::ButtonDown(HWND hwnd, int button, int x, int y) {
  Push(Event{.type = EventType::ButtonDown,
             .window = IdOf(hwnd),
             .button = button,
             .x = x,
             .y = y,
             .text = {}});
}

void HeadlessBackend::MouseMove(HWND hwnd, int x, int y) {
  Push(Event{.type = EventType::MouseMove, .window = IdOf(hwnd), .x = x, .y = y, .text = {}});
}

// Unlike setWindowGeometry, reports the size for any kind of window, even when it has not changed.
void HeadlessBackend::Resize(HWND hwnd, int width, int height) {
  NativeWindow *w = FindMutable(hwnd);
  if (!w)
    return;
  w->width = width;
  w->height = height;
  // Like an X server's window, it holds no pixels until something is drawn into it: a window
  // resized to any size costs nothing here.
  w->screen.clear();
  Push(Event{.type = EventType::Resized,
             .window = IdOf(hwnd),
             .width = width,
             .height = height,
             .text = {}});
}

void HeadlessBackend::FocusIn(HWND hwnd) {
  Push(Event{.type = EventType::FocusIn, .window = IdOf(hwnd), .text = {}});
}

void HeadlessBackend::FocusOut(HWND hwnd) {
  Push(Event{.type = EventType::FocusOut, .window = IdOf(hwnd), .text = {}});
}

void HeadlessBackend::Obscure(HWND hwnd) {
  Push(Event{.type = EventType::Obscured, .window = IdOf(hwnd), .text = {}});
}

void HeadlessBackend::Close(HWND hwnd) {
  Push(Event{.type = EventType::CloseRequested, .window = IdOf(hwnd), .text = {}});
}

void HeadlessBackend::Expose(HWND hwnd, const RECT &area) {
  // Edges become a position and a size: 10, 20, 110, 70 is sent as 100 by 50 at 10, 20.
  Push(Event{.type = EventType::Exposed,
             .window = IdOf(hwnd),
             .x = area.left,
             .y = area.top,
             .width = area.right - area.left,
             .height = area.bottom - area.top,
             .text = {}});
}

void HeadlessBackend::PickMenu(HWND hwnd, UINT command) {
  Push(Event{.type = EventType::MenuCommand, .window = IdOf(hwnd), .command = command, .text = {}});
}

void HeadlessBackend::AddHostWindow(uintptr_t id, const RECT &outer) {
  hosts_[id] = outer;
}

void HeadlessBackend::RemoveHostWindow(uintptr_t id) {
  // Erased before the events are queued, so foreignWindowExists already says no when they are
  // handled. The children's records stay until destroyWindow is called for them.
  hosts_.erase(id);
  for (auto &[nativeId, w] : windows_)
    if (w.kind == WindowKind::ForeignChild && w.foreignParent == id)
      Push(Event{.type = EventType::Destroyed, .window = nativeId, .text = {}});
}

} // namespace backend
