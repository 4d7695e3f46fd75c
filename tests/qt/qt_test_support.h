// The one Qt backend the tests share (Qt allows one QApplication per process), and helpers to
// pump it and to make windows that go away with the test.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/qt/qt_backend_impl.h"

namespace qttest {

qtbackend::QtBackend &Backend();

// Everything that arrives until the backend has been quiet for quietMs.
std::vector<backend::Event> Drain(int quietMs = 60);

// Pumps until an event that matches arrives (events before it are dropped) or timeoutMs pass.
std::optional<backend::Event> WaitFor(const std::function<bool(const backend::Event &)> &match,
                                      int timeoutMs = 3000);

// Events of one type for one window, in order.
std::vector<backend::Event> Only(const std::vector<backend::Event> &events, backend::EventType type,
                                 backend::NativeId window);

class ScopedWindow {
public:
  explicit ScopedWindow(const backend::WindowSpec &request);
  ~ScopedWindow();
  ScopedWindow(const ScopedWindow &) = delete;
  ScopedWindow &operator=(const ScopedWindow &) = delete;

  bool ok() const { return created_.id != 0; }
  backend::NativeId id() const { return created_.id; }
  const backend::CreatedWindow &created() const { return created_; }
  // Shows the window and returns what that brought (expose, activation, ...).
  std::vector<backend::Event> show();
  qtbackend::WindowFrame *frame() const { return Backend().frameOf(id()); }
  qtbackend::SurfaceWidget *surface() const { return Backend().surfaceOf(id()); }

private:
  backend::CreatedWindow created_;
};

// Menu models, briefly.
backend::MenuItemModel Command(const char *caption, UINT id, bool checked = false);
backend::MenuItemModel Separator();
backend::MenuItemModel Popup(const char *caption, std::vector<backend::MenuItemModel> children);

backend::WindowSpec TopLevelSpec(int width, int height,
                                 const std::vector<backend::MenuItemModel> *menu = nullptr);

// A surface of distinct colours (0xFFRRGGBB, as surfaces hold them): every pixel differs from
// its neighbours in each channel.
std::vector<platform::SurfacePixel> Pattern(int width, int height, unsigned seed);

} // namespace qttest
