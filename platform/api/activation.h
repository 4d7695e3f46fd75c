// The activation rules: one active top-level window, WM_ACTIVATE to the window losing it first,
// WA_CLICKACTIVE when a button down on an inactive window activated it, WA_ACTIVE otherwise.
#pragma once

#include "internal.h"

namespace platform::detail {

// The window whose activation counts for w: w itself, or the top-level window a child is in.
Window &TopLevelOf(Window &w);

// The window system gave w its focus. When a button down on the same top-level window follows
// in the same batch of input, the click decides instead.
void FocusGained(Window &w, bool buttonDownFollows);
void FocusLost(Window &w);
// A button went down on w: an inactive top-level window becomes active by the click, before
// the button's message.
void ButtonWentDown(Window &w);

} // namespace platform::detail
