// Menus as data: the bar of a window and its pop-ups. The backend mirrors a bar from this model.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/wintypes/windef.h"

struct HMENU__ {
  struct Item {
    std::string caption;
    UINT id = 0;
    bool separator = false;
    bool checked = false;
    std::unique_ptr<HMENU__> popup;
  };
  std::vector<Item> items;
  HWND owner = nullptr; // the window whose bar this is
};
