// The seat's keys and pointer: every key and button is the room window's input, wherever the
// pointer is, and the cursor is taken away on every enter while it is hidden.
#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/backend/wayland/evdev_keys.h"
#include "platform/backend/wayland/wayland_backend_impl.h"

namespace waylandbackend {
namespace {

using backend::Event;
using backend::EventType;

SeatInput *InputOf(void *data) {
  return static_cast<SeatInput *>(data);
}

// The keymap comes as a descriptor that we have no use for: the saver needs no layout.
void KeyboardKeymap(void *, wl_keyboard *, uint32_t, int32_t fd, uint32_t) {
  close(fd);
}

void KeyboardEnter(void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {}

void KeyboardLeave(void *, wl_keyboard *, uint32_t, wl_surface *) {}

void KeyboardKey(void *data, wl_keyboard *, uint32_t, uint32_t, uint32_t key, uint32_t state) {
  SeatInput *input = InputOf(data);
  const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  if (IsAltKey(key))
    input->altsHeld = down ? input->altsHeld + 1 : (input->altsHeld > 0 ? input->altsHeld - 1 : 0);
  if (!input->owner->roomWindow())
    return;
  Event event;
  event.window = input->owner->roomWindow();
  event.vk = VirtualKeyForEvdev(key);
  const bool system = IsSystemKey(event.vk, input->altsHeld > 0 && !(down && IsAltKey(key)));
  if (down)
    event.type = system ? EventType::SysKeyDown : EventType::KeyDown;
  else
    event.type = system ? EventType::SysKeyUp : EventType::KeyUp;
  input->owner->post(event);
}

void KeyboardModifiers(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}

void KeyboardRepeat(void *, wl_keyboard *, int32_t, int32_t) {}

void PostPointer(SeatInput *input, EventType type, int button, double x, double y) {
  backend::NativeId window = input->owner->roomWindow();
  int roomX = 0, roomY = 0;
  if (!window || !input->owner->roomPoint(input->pointerSurface, x, y, &roomX, &roomY))
    return;
  Event event;
  event.type = type;
  event.window = window;
  event.button = button;
  event.x = roomX;
  event.y = roomY;
  input->owner->post(event);
}

void PointerEnter(void *data, wl_pointer *pointer, uint32_t serial, wl_surface *surface,
                  wl_fixed_t x, wl_fixed_t y) {
  SeatInput *input = InputOf(data);
  input->pointerSurface = input->owner->outputOfSurface(surface) ? surface : nullptr;
  input->pointerSerial = serial;
  input->pointerX = wl_fixed_to_double(x);
  input->pointerY = wl_fixed_to_double(y);
  if (input->owner->cursorHidden())
    HideCursor(pointer, *input);
}

void PointerLeave(void *data, wl_pointer *, uint32_t, wl_surface *surface) {
  SeatInput *input = InputOf(data);
  if (input->pointerSurface == surface)
    input->pointerSurface = nullptr;
}

void PointerMotion(void *data, wl_pointer *, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  SeatInput *input = InputOf(data);
  input->pointerX = wl_fixed_to_double(x);
  input->pointerY = wl_fixed_to_double(y);
  PostPointer(input, EventType::MouseMove, 0, input->pointerX, input->pointerY);
}

// Left, right and middle, as the window system names them; other buttons are not the
// program's (X11 drops them as well).
int ButtonIndex(uint32_t button) {
  switch (button) {
  case BTN_LEFT:
    return 0;
  case BTN_RIGHT:
    return 1;
  case BTN_MIDDLE:
    return 2;
  default:
    return -1;
  }
}

void PointerButton(void *data, wl_pointer *, uint32_t, uint32_t, uint32_t button, uint32_t state) {
  const int index = ButtonIndex(button);
  if (index < 0)
    return;
  SeatInput *input = InputOf(data);
  PostPointer(
      input, state == WL_POINTER_BUTTON_STATE_PRESSED ? EventType::ButtonDown : EventType::ButtonUp,
      index, input->pointerX, input->pointerY);
}

void PointerAxis(void *, wl_pointer *, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void *, wl_pointer *) {}
void PointerAxisSource(void *, wl_pointer *, uint32_t) {}
void PointerAxisStop(void *, wl_pointer *, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void *, wl_pointer *, uint32_t, int32_t) {}

} // namespace

void ListenToKeyboard(wl_keyboard *keyboard, SeatInput *input) {
  static const wl_keyboard_listener listener = [] {
    wl_keyboard_listener l{};
    l.keymap = KeyboardKeymap;
    l.enter = KeyboardEnter;
    l.leave = KeyboardLeave;
    l.key = KeyboardKey;
    l.modifiers = KeyboardModifiers;
    l.repeat_info = KeyboardRepeat;
    return l;
  }();
  wl_keyboard_add_listener(keyboard, &listener, input);
}

void ListenToPointer(wl_pointer *pointer, SeatInput *input) {
  // The events of the seat's version 5; those of later versions stay null, whichever of them
  // the installed libwayland's table has.
  static const wl_pointer_listener listener = [] {
    wl_pointer_listener l{};
    l.enter = PointerEnter;
    l.leave = PointerLeave;
    l.motion = PointerMotion;
    l.button = PointerButton;
    l.axis = PointerAxis;
    l.frame = PointerFrame;
    l.axis_source = PointerAxisSource;
    l.axis_stop = PointerAxisStop;
    l.axis_discrete = PointerAxisDiscrete;
    return l;
  }();
  wl_pointer_add_listener(pointer, &listener, input);
}

void HideCursor(wl_pointer *pointer, const SeatInput &input) {
  if (pointer && input.pointerSurface)
    wl_pointer_set_cursor(pointer, input.pointerSerial, nullptr, 0, 0);
}

} // namespace waylandbackend
