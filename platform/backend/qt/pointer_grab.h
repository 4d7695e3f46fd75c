// Which windows the platform lets take the pointer.
#pragma once

class QWidget;

namespace qtbackend {

// False where asking would fail: Wayland gives the pointer to pop-up menus only, and Qt warns
// on standard error at each request from any other window. Input still reaches a full-screen
// window there, which covers everything the pointer can point at.
bool CanGrabPointer(const QWidget *window);

} // namespace qtbackend
