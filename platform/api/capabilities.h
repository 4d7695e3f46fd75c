// What the program does where its backend cannot do something (backend::Capabilities): the
// one place that decides it, and that tells the user when a mode cannot run for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace platform::detail {

// Why a preview cannot find its host window on this window system; empty where it can, and
// where there is no window system to speak of.
std::string WhyNoForeignWindows(const backend::Capabilities &can);

// Whether a window of another program, named by its id, can hold a window of ours. Without
// foreign child windows none can, and the first ask says why on standard error: the preview
// that fails for it ends with a beep, which says nothing of the cause. A host on another screen
// is said once too.
bool ForeignHostUsable(uintptr_t id);

// Memory for a window's surface: the window system's own where it reads surfaces in place,
// ordinary memory that each present copies elsewhere.
std::unique_ptr<backend::SurfaceMemory> SurfaceMemoryFor(backend::NativeId window, size_t count);

// A window that takes the whole screen holds the keyboard and the pointer where the backend
// can; elsewhere it has the input that reaches it, which a full-screen window on top is all.
void HoldInput(backend::NativeId window, bool hold);

// A topmost window is raised again when something covers it, unless the window system keeps
// it above everything by itself (layer surfaces).
void RaiseAgain(backend::NativeId window);

} // namespace platform::detail
