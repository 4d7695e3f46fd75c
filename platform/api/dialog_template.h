// Dialog templates as data: a dialog's caption, size in dialog units and font, and its controls
// in template order.
#pragma once

#include <cstddef>

#include "platform/api/windef.h"

// Control and dialog styles.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_GROUPBOX 0x00000007L
#define BS_TYPEMASK 0x0000000FL
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define ES_LEFT 0x00000000L
#define ES_MULTILINE 0x00000004L
#define ES_AUTOVSCROLL 0x00000040L
#define ES_AUTOHSCROLL 0x00000080L
#define ES_READONLY 0x00000800L
#define DS_SETFONT 0x00000040L
#define DS_MODALFRAME 0x00000080L
#define BN_CLICKED 0
#define IDC_STATIC (-1)

namespace platform {

struct DialogControlTemplate {
  const char *className; // "BUTTON", "STATIC" or "EDIT"
  int id;                // IDC_STATIC for none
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
