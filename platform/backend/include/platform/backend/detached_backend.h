// The backend left once the window system has gone: windows exist only as our layer's
// bookkeeping, nothing is shown, no input comes, and the clock still runs.
#pragma once

#include "platform/backend/backend.h"

namespace backend {

class DetachedBackend final : public Backend {
public:
  bool createWindow(const WindowSpec &request, CreatedWindow *out) override;
  void destroyWindow(NativeId) override {}
  void setWindowTitle(NativeId, const std::string &) override {}
  void setWindowIcon(NativeId, const std::vector<SurfaceView> &) override {}
  void setWindowGeometry(NativeId, int, int, int, int) override {}
  void showWindow(NativeId, bool, bool) override {}
  void setMenuBar(NativeId, const std::vector<MenuItemModel> &) override {}
  void present(NativeId, const SurfaceView &, const RECT &) override {}
  bool pollEvent(Event *) override { return false; }
  void waitForEvents(int64_t timeoutMs) override;
  uint32_t tickCount() override;
  SYSTEMTIME localTime() override;
  void beep() override {}
  void setCursorVisible(bool) override {}
  ScreenMetrics screenMetrics() override { return {}; }
  Capabilities capabilities() override { return {}; }
  ForeignWindow lookUpForeignWindow(uintptr_t) override { return ForeignWindow::Missing; }
  bool foreignWindowRect(uintptr_t, RECT *) override { return false; }
};

} // namespace backend
