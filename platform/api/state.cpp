/*
 * Holds the single State that the API's functions share, the lookups from a handle or a native id
 * to its Window, and the rectangle arithmetic. The lookups return pointers that State's window
 * table owns, so a pointer must not be kept once its window may have been destroyed.
 */
#include <algorithm>

#include "platform/api/internal.h"
#include "platform/api/session.h"
#include "platform/api/startup.h"
#include "platform/api/winapi.h"

namespace platform::detail {

State &state() {
  static State s;
  return s;
}

Window *FindWindow(HWND hwnd) {
  auto &windows = state().windows;
  auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
  return it == windows.end() ? nullptr : it->second.get();
}

Window *FindByNative(backend::NativeId id) {
  if (id == 0)
    return nullptr;
  for (auto &[handle, w] : state().windows)
    if (w->native == id)
      return w.get();
  return nullptr;
}

bool IsEmpty(const RECT &r) {
  return r.right <= r.left || r.bottom <= r.top;
}

void UnionRect(RECT &into, const RECT &add) {
  if (IsEmpty(add))
    return;
  // An empty rectangle counts as nothing, not as a point: joining (10,10,20,20) to (0,0,0,0) gives
  // (10,10,20,20), without stretching to the origin.
  if (IsEmpty(into)) {
    into = add;
    return;
  }
  into.left = std::min(into.left, add.left);
  into.top = std::min(into.top, add.top);
  into.right = std::max(into.right, add.right);
  into.bottom = std::max(into.bottom, add.bottom);
}

RECT Intersect(const RECT &a, const RECT &b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (IsEmpty(r))
    return RECT{0, 0, 0, 0};
  return r;
}

} // namespace platform::detail

namespace platform {

void ResetState() {
  auto &s = detail::state();
  // Windows still open are destroyed properly, so that their objects are released.
  if (backend::HasBackend()) {
    // The handles are copied first because destroying windows changes the table being walked.
    std::vector<HWND> open;
    for (auto &[handle, w] : s.windows)
      open.push_back(w->handle);
    for (auto it = open.rbegin(); it != open.rend(); ++it)
      ::DestroyWindow(*it);
  }
  // Windows still in the table after that have their native windows closed before the table is
  // dropped.
  if (backend::HasBackend())
    for (auto &[handle, w] : s.windows)
      if (w->native)
        backend::CurrentBackend().destroyWindow(w->native);
  // The command line belongs to the process, not to the windows, so it outlives the reset.
  std::string line = s.commandLine;
  // The signal state lives outside State, so assigning a fresh one would not clear it.
  detail::ForgetSessionEnd();
  s = detail::State();
  s.commandLine = line;
}

} // namespace platform
