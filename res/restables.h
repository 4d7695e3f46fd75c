// The program's resources as plain tables: its menu, dialog templates, strings and icon. Each
// build turns them into its platform's resources (the Linux build registers them at start-up;
// the Windows build compiles a resource script written from them), so there is one source.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/api/windows.h"

// The identifier of a control that no code addresses.
#define IDC_STATIC (-1)

// One item of a menu, in template order: a pop-up's items follow it, and the last item of
// every level carries MF_END.
struct ResMenuItem {
  UINT uFlags; // MF_POPUP, MF_SEPARATOR, MF_CHECKED, MF_END
  UINT uId;    // 0 for a pop-up or a separator
  const char *pszText;
};

struct ResMenu {
  UINT uId;
  std::span<const ResMenuItem> items;
};

// Places and sizes in dialog units; a control's style holds neither WS_CHILD nor WS_VISIBLE,
// which every control of a dialog has.
struct ResDialogControl {
  const char *pszClass; // "BUTTON", "STATIC" or "EDIT"
  int nId;              // IDC_STATIC for none
  const char *pszText;
  short x, y, cx, cy;
  DWORD dwStyle;
};

struct ResDialog {
  UINT uId;
  DWORD dwStyle;
  const char *pszCaption;
  short x, y, cx, cy;
  const char *pszFont;
  WORD wPointSize;
  std::span<const ResDialogControl> controls;
};

struct ResString {
  UINT uId;
  const char *pszText;
};

// An icon holds one image per size, each drawn by code: iSide x iSide pixels, rows top down.
struct ResIcon {
  UINT uId;
  std::span<const int> sides;
  std::vector<COLORREF> (*pfnDraw)(int iSide);
};

std::span<const ResMenu> ResMenus();
std::span<const ResDialog> ResDialogs();
std::span<const ResString> ResStrings();
std::span<const ResIcon> ResIcons();
