#include "platform/backend/backend.h"

#include <cstdio>
#include <cstdlib>

namespace backend {

namespace {
Backend *g_backend = nullptr;
}

void SetBackend(Backend *b) {
  g_backend = b;
}

bool HasBackend() {
  return g_backend != nullptr;
}

Backend &CurrentBackend() {
  if (!g_backend) {
    std::fputs("ravelon: no window-system backend was set up\n", stderr);
    std::abort();
  }
  return *g_backend;
}

} // namespace backend
