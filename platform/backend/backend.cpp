/*
 * Holds the program's one current backend and hands it to callers. It can be set directly or
 * opened by the registered opener when CurrentBackend first needs it; with neither, the program
 * aborts. A handler for a lost display is kept alongside.
 */
#include "platform/backend/backend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace backend {

namespace {
Backend *g_backend = nullptr;

class HeapMemory final : public SurfaceMemory {
public:
  explicit HeapMemory(size_t count) : pixels_(new platform::SurfacePixel[count]) {}
  platform::SurfacePixel *pixels() override { return pixels_.get(); }

private:
  std::unique_ptr<platform::SurfacePixel[]> pixels_;
};

std::function<Backend *()> g_opener;
std::function<void()> g_displayLost;
} // namespace

std::unique_ptr<SurfaceMemory> HeapSurfaceMemory(size_t count) {
  return std::make_unique<HeapMemory>(count);
}

void SetBackend(Backend *b) {
  g_backend = b;
}

void SetBackendOpener(std::function<Backend *()> open) {
  g_opener = std::move(open);
}

void SetDisplayLostHandler(std::function<void()> handler) {
  g_displayLost = std::move(handler);
}

void ReportDisplayLost() {
  // Taken out before it runs, so a second report finds no handler. The explicit null is needed
  // because a moved-from std::function has an unspecified state.
  const std::function<void()> handler = std::move(g_displayLost);
  g_displayLost = nullptr;
  if (handler)
    handler();
}

bool HasBackend() {
  return g_backend != nullptr;
}

Backend &CurrentBackend() {
  if (!g_backend && g_opener) {
    const std::function<Backend *()> open = std::move(g_opener);
    g_opener = nullptr;
    g_backend = open();
  }
  if (!g_backend) {
    std::fputs("ravelon: no window-system backend was set up\n", stderr);
    std::abort();
  }
  return *g_backend;
}

} // namespace backend
