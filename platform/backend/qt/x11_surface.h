// Window surfaces the X server reads in place: memory shared with it (MIT-SHM), put on a window
// with one request and no copy on our side, as a bitmap section is blitted on Windows.
#pragma once

#include <QRect>

#include <cstdint>
#include <memory>

#include "platform/backend/backend.h"

namespace qtbackend {

// True on X11 when the server takes shared memory and the windows of every one of its screens
// are 24 bits deep with 0x00RRGGBB pixels of 32 bits, in our byte order: the layout of our
// surfaces. A window may be on any screen: a preview's host names its own.
bool X11SurfacesAvailable();

// A window of ours with the graphics context that draws on it. The server takes a context only
// for drawables of the screen and depth it was made for, so there is one per screen.
struct X11Target {
  uint32_t window = 0;
  uint32_t context = 0; // 0: the window is gone
};

// Asks the server which screen the window is on (a round trip): ask once per window.
X11Target X11TargetFor(uint32_t window);

// Memory of `count` pixels shared with the X server, or null when it cannot be had.
std::unique_ptr<backend::SurfaceMemory> AllocateX11Surface(size_t count);

// Puts `rect` of the width x height surface at the same place in the window. The server reads
// shared memory after this returns: WaitForX11Reads before writing into it again. Memory that is
// not shared goes in ordinary requests and may be written again at once.
void PutX11Surface(const X11Target &target, const platform::SurfacePixel *pixels, int width,
                   int height, const QRect &rect);

// Returns once the server has carried out every put so far.
void WaitForX11Reads();

// Fills `rect` of the window with black: the part of it that no surface covers.
void FillX11Black(const X11Target &target, const QRect &rect);

} // namespace qtbackend
