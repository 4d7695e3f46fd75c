// Dialog templates: the About box (1), the numeric input dialogs (2, 3, 4, 5, 7, 8, 130) and the
// Defaults confirmation (6).
#include <array>

#include "res/dialogids.h"
#include "res/restables.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Single line, no horizontal scrolling: typing stops when the field is full.
constexpr DWORD kNumberField = ES_LEFT | WS_BORDER | WS_TABSTOP;

// The numeric dialogs share one build, sized from the dialog's width and the field's width:
// OK and Cancel at the right, and left of them a group frame whose rows each hold a label and,
// on its right, the field. Cancel comes first so that the dialog opens with the focus on it.
constexpr short ButtonX(short cx) {
  return short(cx - 38);
}
constexpr short FrameCx(short cx) {
  return short(ButtonX(cx) - 12);
}
constexpr short FieldX(short cx, short fieldCx) {
  return short(5 + FrameCx(cx) - 8 - fieldCx);
}

constexpr std::array<ResDialogControl, 5> OneNumber(short cx, short fieldCx, const char *label) {
  const short x = FieldX(cx, fieldCx);
  return {{
      {"BUTTON", IDCANCEL, "Cancel", ButtonX(cx), 23, 32, 14, kButton},
      {"BUTTON", IDOK, "OK", ButtonX(cx), 5, 32, 14, kButton},
      {"BUTTON", 1, "", 5, 1, FrameCx(cx), 35, BS_GROUPBOX},
      {"STATIC", IDC_STATIC, label, 7, 17, short(x - 8), 11, SS_LEFT},
      {"EDIT", IDC_NUMBER, "0", x, 15, fieldCx, 12, kNumberField},
  }};
}

constexpr std::array<ResDialogControl, 7> TwoNumbers(short cx, short fieldCx, const char *label,
                                                     const char *label2) {
  const short x = FieldX(cx, fieldCx);
  return {{
      {"BUTTON", IDCANCEL, "Cancel", ButtonX(cx), 23, 32, 14, kButton},
      {"BUTTON", IDOK, "OK", ButtonX(cx), 5, 32, 14, kButton},
      {"BUTTON", 1, "", 5, 1, FrameCx(cx), 42, BS_GROUPBOX},
      {"STATIC", IDC_STATIC, label, 7, 12, short(x - 8), 11, SS_LEFT},
      {"EDIT", IDC_NUMBER, "5", x, 10, fieldCx, 12, kNumberField},
      {"STATIC", IDC_STATIC, label2, 7, 28, short(x - 8), 11, SS_LEFT},
      {"EDIT", IDC_NUMBER2, "0", x, 26, fieldCx, 12, kNumberField},
  }};
}

constexpr auto kDelay = OneNumber(221, 35, "Enter a new Display Time (mS) (0...?) :");
constexpr auto kColour = OneNumber(226, 35, "Enter number of Colours to use (1...7) :");
constexpr auto kGravity = OneNumber(227, 54, "Enter the Gravity factor  (No Limit) :");
constexpr auto kAuto = OneNumber(227, 31, "Enter Auto Change Time  (Mins, 0=Never) :");
constexpr auto kLeftRange = TwoNumbers(227, 37, "Enter Left Fan's Fwd blow range (0...10) :",
                                       "Enter Left Fan's Rev blow range (0...10) :");
constexpr auto kRightRange = TwoNumbers(227, 37, "Enter Right Fan's Fwd blow range (0...10) :",
                                        "Enter Right Fan's Rev blow range (0...10) :");
constexpr auto kBalls = OneNumber(216, 41, "Enter a new Ball count (1...10000) :");

// The Defaults question: only the two buttons take the focus, Cancel first.
const ResDialogControl kDefaults[] = {
    {"BUTTON", IDCANCEL, "Cancel", 188, 23, 32, 14, kButton},
    {"BUTTON", IDOK, "OK", 188, 5, 32, 14, kButton},
    {"BUTTON", 1, "", 5, 1, 176, 35, BS_GROUPBOX},
    {"STATIC", IDC_STATIC, "Caution - about to change all settings to default, Continue?", 10, 11,
     162, 20, SS_LEFT},
};

const ResDialogControl kAbout[] = {
    {"BUTTON", 2, "", 5, 147, 252, 29, BS_GROUPBOX},
    {"STATIC", IDC_STATIC, "Ravelon - a Ravelon project program", 8, 153, 154, 11, SS_CENTER},
    {"STATIC", IDC_STATIC, "v1.01 ---- October, 1997", 163, 153, 83, 10, SS_CENTER},
    {"STATIC", IDC_STATIC, "32 Bit App for Win95/NT4", 159, 164, 93, 10, SS_CENTER},
    {"BUTTON", IDOK, "Return", 264, 151, 55, 25, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"EDIT", IDC_ABOUT_TEXT, "", 4, 6, 315, 140,
     ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"STATIC", IDC_STATIC, "See the Ravelon project's pages", 10, 164, 134, 10, SS_CENTER},
};

constexpr ResDialog Numeric(UINT uId, const char *pszCaption, short cx, short cy,
                            std::span<const ResDialogControl> controls) {
  return {uId, kDialogStyle, pszCaption, 0, 0, cx, cy, "Helv", 8, controls};
}

constexpr ResDialog kDialogs[] = {
    {IDD_ABOUT, kDialogStyle, "About Ravelon", 0, 0, 324, 179, "Helv", 8, kAbout},
    Numeric(IDD_DELAY, "Ravelon Frame Display Time", 221, 41, kDelay),
    Numeric(IDD_COLOUR, "Ravelon Ball Colours", 226, 41, kColour),
    Numeric(IDD_GRAVITY, "Ravelon Gravitational Pull", 227, 41, kGravity),
    Numeric(IDD_AUTO, "Ravelon Gravitational Pull", 227, 41, kAuto),
    {IDD_DEFAULTS, kDialogStyle, "Change Setting to Default", 0, 0, 226, 41, "Helv", 8, kDefaults},
    Numeric(IDD_LEFT_RANGE, "Ravelon Left Fan Blow Range", 227, 48, kLeftRange),
    Numeric(IDD_RIGHT_RANGE, "Ravelon Right Fan Blow Range", 227, 48, kRightRange),
    Numeric(IDD_BALLS, "Ravelon Ball Count", 216, 41, kBalls),
};

} // namespace

std::span<const ResDialog> ResDialogs() {
  return kDialogs;
}
