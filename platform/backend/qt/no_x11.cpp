// The X11 seam of a Qt backend built without xcb: Qt runs on another platform, so there is no
// X connection, no window of another program to find and no memory shared with a server.
#include "platform/backend/qt/x11_seam.h"

namespace qtbackend {

bool OnX11() {
  return false;
}

DisplayHold::~DisplayHold() = default;
DisplayHold::DisplayHold(DisplayHold &&other) noexcept : connection_(other.release()) {}
DisplayHold &DisplayHold::operator=(DisplayHold &&other) noexcept {
  connection_ = other.release();
  return *this;
}

bool X11Reachable(std::string *reason, DisplayHold *) {
  *reason = "this build of Ravelon has no X11";
  return false;
}

void OfferPresentConnection(DisplayHold) {}

bool QueryX11Window(uintptr_t, X11Geometry *) {
  return false;
}

uint32_t QtX11Root() {
  return 0;
}

void FlushX11() {}

void WatchDisplayConnection() {}

void CheckDisplayConnection() {}

std::unique_ptr<CoverWatch> WatchCovers(std::function<void(uint32_t)>) {
  return nullptr;
}

void KeepForeignFrame(WindowFrame *, const QSize &) {}

void FitForeignFrame(WindowFrame *, const QSize &) {}

bool X11SurfacesAvailable() {
  return false;
}

X11Target X11TargetFor(uint32_t) {
  return {};
}

std::unique_ptr<backend::SurfaceMemory> AllocateX11Surface(size_t) {
  return nullptr;
}

void PutX11Surface(const X11Target &, const platform::SurfacePixel *, int, int, const QRect &) {}

void WaitForX11Reads() {}

void FillX11Black(const X11Target &, const QRect &) {}

} // namespace qtbackend
