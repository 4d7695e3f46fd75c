// Dialog template identifiers and the identifiers of their edit fields.
#pragma once

enum : unsigned {
  IDD_ABOUT = 1,
  IDD_DELAY = 2,
  IDD_COLOUR = 3,
  IDD_GRAVITY = 4,
  IDD_AUTO = 5,
  IDD_DEFAULTS = 6,
  IDD_LEFT_RANGE = 7,
  IDD_RIGHT_RANGE = 8,
  IDD_BALLS = 130,
};

enum : int {
  IDC_NUMBER = 101,     // the numeric dialogs' first field
  IDC_NUMBER2 = 102,    // the two-number dialogs' second field
  IDC_ABOUT_TEXT = 101, // the About box's description
};
