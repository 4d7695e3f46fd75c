// Dialog templates as data: a dialog's caption, size in dialog units and font, and its controls
// in template order.
#pragma once

#include <cstddef>

#include "platform/wintypes/winconst.h"
#include "platform/wintypes/windef.h"

namespace platform {

struct DialogControlTemplate {
  const char *className; // "BUTTON", "STATIC" or "EDIT"
  int id;                // -1 for none
  const char *text;
  short x, y, cx, cy; // dialog units
  DWORD style;        // WS_TABSTOP, WS_BORDER, WS_VSCROLL, ... and the class's own styles
};

struct DialogTemplate {
  DWORD style;
  const char *caption;
  short x, y, cx, cy; // dialog units
  const char *fontName;
  WORD pointSize;
  const DialogControlTemplate *controls;
  size_t controlCount;
};

void RegisterDialogResource(UINT id, const DialogTemplate &dialog);
const DialogTemplate *FindDialogResource(UINT id);

} // namespace platform
