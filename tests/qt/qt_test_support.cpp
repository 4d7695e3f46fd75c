#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/backend/qt/monotonic_clock.h"
#include "platform/backend/qt/qt_backend.h"

namespace qttest {
namespace {

std::unique_ptr<backend::Backend> g_backend;

// The offscreen platform says so each time a window is raised or grabs; nothing is wrong.
QtMessageHandler g_qtMessages = nullptr;

// Messages with that prefix are dropped; the others go on to the handler that was installed
// before, if there was one.
void QuietOffscreen(QtMsgType type, const QMessageLogContext &context, const QString &text) {
  if (!text.startsWith(QStringLiteral("This plugin does not support")) && g_qtMessages)
    g_qtMessages(type, context, text);
}

class QtBackendEnvironment : public testing::Environment {
public:
  void SetUp() override {
    std::string error;
    g_backend = CreateQtBackend("ravelon_qt_tests", &error);
    g_qtMessages = qInstallMessageHandler(QuietOffscreen);
    ASSERT_TRUE(g_backend) << error;
  }
  void TearDown() override { g_backend.reset(); }
};

// Initialising this variable registers the environment before main runs. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const auto *const g_environment = testing::AddGlobalTestEnvironment(new QtBackendEnvironment);

} // namespace

qtbackend::QtBackend &Backend() {
  return static_cast<qtbackend::QtBackend &>(*g_backend);
}

std::vector<backend::Event> Drain(int quietMs) {
  std::vector<backend::Event> events;
  for (;;) {
    backend::Event event;
    bool any = false;
    while (Backend().pollEvent(&event)) {
      events.push_back(event);
      any = true;
    }
    if (!any) {
      // An empty queue counts as quiet only if it is still empty after this wait. Each event found
      // starts the wait anew.
      Backend().waitForEvents(quietMs);
      if (!Backend().pollEvent(&event))
        return events;
      events.push_back(event);
    }
  }
}

std::optional<backend::Event> WaitFor(const std::function<bool(const backend::Event &)> &match,
                                      int timeoutMs) {
  const int64_t deadline = qtbackend::MonotonicMs() + timeoutMs;
  for (;;) {
    backend::Event event;
    while (Backend().pollEvent(&event)) {
      if (match(event))
        return event;
    }
    const int64_t left = deadline - qtbackend::MonotonicMs();
    if (left <= 0)
      return std::nullopt;
    // Waits in slices of at most 50 ms, so the queue is polled regularly; with 20 ms left it waits
    // 20.
    Backend().waitForEvents(std::min<int64_t>(left, 50));
  }
}

std::vector<backend::Event> Only(const std::vector<backend::Event> &events, backend::EventType type,
                                 backend::NativeId window) {
  std::vector<backend::Event> out;
  for (const backend::Event &event : events) {
    if (event.type == type && event.window == window)
      out.push_back(event);
  }
  return out;
}

ScopedWindow::ScopedWindow(const backend::WindowSpec &request) {
  // A failed creation clears the result, so ok(), which tests for a nonzero id, is false and the
  // destructor destroys nothing.
  if (!Backend().createWindow(request, &created_))
    created_ = {};
}

ScopedWindow::~ScopedWindow() {
  if (ok()) {
    Backend().destroyWindow(id());
    // Takes the events of the destruction out of the queue, so the next test does not find them.
    Drain(10);
  }
}

std::vector<backend::Event> ScopedWindow::show() {
  Backend().showWindow(id(), true, false);
  return Drain();
}

backend::MenuItemModel Command(const char *caption, UINT id, bool checked) {
  backend::MenuItemModel item;
  item.caption = caption;
  item.id = id;
  item.checked = checked;
  return item;
}

backend::MenuItemModel Separator() {
  backend::MenuItemModel item;
  item.separator = true;
  return item;
}

backend::MenuItemModel Popup(const char *caption, std::vector<backend::MenuItemModel> children) {
  backend::MenuItemModel item;
  item.caption = caption;
  item.popup = true;
  item.children = std::move(children);
  return item;
}

// Only the pointer to the menu is stored, so the model must outlive the spec's use.
backend::WindowSpec TopLevelSpec(int width, int height,
                                 const std::vector<backend::MenuItemModel> *menu) {
  backend::WindowSpec request;
  request.kind = backend::WindowKind::TopLevel;
  request.x = 40;
  request.y = 30;
  request.width = width;
  request.height = height;
  request.title = "Qt backend test";
  request.menuBar = menu;
  return request;
}

std::vector<platform::SurfacePixel> Pattern(int width, int height, unsigned seed) {
  std::vector<platform::SurfacePixel> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned r = (x * 7 + seed) & 0xFF, g = (y * 13 + seed * 3) & 0xFF,
                     b = (x * 5 + y * 3 + seed * 7) & 0xFF;
      // For x 1, y 2, seed 1: red 8, green 29, blue 18, giving 0xFF081D12.
      pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  return pixels;
}

} // namespace qttest
