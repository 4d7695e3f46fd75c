#include "platform/backend/qt/key_map.h"

#include "platform/wintypes/winconst.h"

namespace qtbackend {
namespace {

// Called only with the keypad modifier set. Key_5 becomes VK_NUMPAD0 + 5, whereas the 5 of the
// main block stays '5'. The digit sum relies on both Qt's digits and the VK_NUMPAD codes running
// without gaps.
UINT KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return VK_NUMPAD0 + (key - Qt::Key_0);
  switch (key) {
  case Qt::Key_Asterisk:
    return VK_MULTIPLY;
  case Qt::Key_Plus:
    return VK_ADD;
  case Qt::Key_Minus:
    return VK_SUBTRACT;
  // Some layouts type a comma with the keypad's decimal key, so both symbols give the one code.
  case Qt::Key_Period:
  case Qt::Key_Comma:
    return VK_DECIMAL;
  case Qt::Key_Slash:
    return VK_DIVIDE;
  default:
    return 0; // Enter and the navigation keys read as their main-block twins
  }
}

// Punctuation by its key on a US keyboard, shifted or not: Qt names the shifted symbol.
UINT PunctuationKey(int key) {
  // The unshifted digits are not here, since VirtualKeyFor has returned them before it gets this
  // far. Shift+1 arrives as Key_Exclam and must give '1', so that the code stays the same with and
  // without Shift.
  switch (key) {
  case Qt::Key_Exclam:
    return '1';
  case Qt::Key_At:
    return '2';
  case Qt::Key_NumberSign:
    return '3';
  case Qt::Key_Dollar:
    return '4';
  case Qt::Key_Percent:
    return '5';
  case Qt::Key_AsciiCircum:
    return '6';
  case Qt::Key_Ampersand:
    return '7';
  // The main block's asterisk, Shift+8. The keypad's own asterisk has already been taken by
  // KeypadKey as VK_MULTIPLY; plus, minus, comma, period and slash are split in the same way.
  case Qt::Key_Asterisk:
    return '8';
  case Qt::Key_ParenLeft:
    return '9';
  case Qt::Key_ParenRight:
    return '0';
  case Qt::Key_Semicolon:
  case Qt::Key_Colon:
    return VK_OEM_1;
  case Qt::Key_Equal:
  case Qt::Key_Plus:
    return VK_OEM_PLUS;
  case Qt::Key_Comma:
  case Qt::Key_Less:
    return VK_OEM_COMMA;
  case Qt::Key_Minus:
  case Qt::Key_Underscore:
    return VK_OEM_MINUS;
  case Qt::Key_Period:
  case Qt::Key_Greater:
    return VK_OEM_PERIOD;
  case Qt::Key_Slash:
  case Qt::Key_Question:
    return VK_OEM_2;
  case Qt::Key_QuoteLeft:
  case Qt::Key_AsciiTilde:
    return VK_OEM_3;
  case Qt::Key_BracketLeft:
  case Qt::Key_BraceLeft:
    return VK_OEM_4;
  case Qt::Key_Backslash:
  case Qt::Key_Bar:
    return VK_OEM_5;
  case Qt::Key_BracketRight:
  case Qt::Key_BraceRight:
    return VK_OEM_6;
  case Qt::Key_Apostrophe:
  case Qt::Key_QuoteDbl:
    return VK_OEM_7;
  default:
    return 0;
  }
}

UINT FunctionKey(int key) {
  switch (key) {
  case Qt::Key_Escape:
    return VK_ESCAPE;
  // Qt reports Shift+Tab as Key_Backtab, but it is the same key.
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
    return VK_TAB;
  case Qt::Key_Backspace:
    return VK_BACK;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return VK_RETURN;
  case Qt::Key_Space:
    return VK_SPACE;
  case Qt::Key_Insert:
    return VK_INSERT;
  case Qt::Key_Delete:
    return VK_DELETE;
  case Qt::Key_Pause:
    return VK_PAUSE;
  case Qt::Key_Print:
  case Qt::Key_SysReq:
    return VK_SNAPSHOT;
  case Qt::Key_Clear:
    return VK_CLEAR;
  case Qt::Key_Home:
    return VK_HOME;
  case Qt::Key_End:
    return VK_END;
  case Qt::Key_Left:
    return VK_LEFT;
  case Qt::Key_Up:
    return VK_UP;
  case Qt::Key_Right:
    return VK_RIGHT;
  case Qt::Key_Down:
    return VK_DOWN;
  case Qt::Key_PageUp:
    return VK_PRIOR;
  case Qt::Key_PageDown:
    return VK_NEXT;
  // Left and right Shift share the general code, as do left and right Control.
  case Qt::Key_Shift:
    return VK_SHIFT;
  case Qt::Key_Control:
    return VK_CONTROL;
  case Qt::Key_Alt:
  // AltGr reads as Alt, so IsSystemKey counts it as a system key too.
  case Qt::Key_AltGr:
    return VK_MENU;
  case Qt::Key_Meta: // the Super key on X11 and Wayland
  case Qt::Key_Super_L:
    return VK_LWIN;
  case Qt::Key_Super_R:
    return VK_RWIN;
  case Qt::Key_Menu:
    return VK_APPS;
  case Qt::Key_CapsLock:
    return VK_CAPITAL;
  case Qt::Key_NumLock:
    return VK_NUMLOCK;
  case Qt::Key_ScrollLock:
    return VK_SCROLL;
  default:
    return 0;
  }
}

// Media, browser and launcher keys, and the few other named keys that have a code. Qt names
// XF86Calculator Key_Launch1 and XF86MyComputer Key_Launch0, as the two launch keys are.
UINT MediaKey(int key) {
  switch (key) {
  case Qt::Key_VolumeMute:
    return VK_VOLUME_MUTE;
  case Qt::Key_VolumeDown:
    return VK_VOLUME_DOWN;
  case Qt::Key_VolumeUp:
    return VK_VOLUME_UP;
  case Qt::Key_MediaNext:
    return VK_MEDIA_NEXT_TRACK;
  case Qt::Key_MediaPrevious:
    return VK_MEDIA_PREV_TRACK;
  case Qt::Key_MediaStop:
    return VK_MEDIA_STOP;
  // Windows has a single play/pause key, so the three Qt keys fall together. Key_Play further down
  // is a separate key with its own code.
  case Qt::Key_MediaPlay:
  case Qt::Key_MediaPause:
  case Qt::Key_MediaTogglePlayPause:
    return VK_MEDIA_PLAY_PAUSE;
  case Qt::Key_LaunchMail:
    return VK_LAUNCH_MAIL;
  case Qt::Key_LaunchMedia:
    return VK_LAUNCH_MEDIA_SELECT;
  case Qt::Key_Launch0:
  case Qt::Key_Explorer:
    return VK_LAUNCH_APP1;
  case Qt::Key_Launch1:
  case Qt::Key_Calculator:
    return VK_LAUNCH_APP2;
  case Qt::Key_Back:
    return VK_BROWSER_BACK;
  case Qt::Key_Forward:
    return VK_BROWSER_FORWARD;
  case Qt::Key_Refresh:
    return VK_BROWSER_REFRESH;
  case Qt::Key_Stop:
    return VK_BROWSER_STOP;
  case Qt::Key_Search:
    return VK_BROWSER_SEARCH;
  case Qt::Key_Favorites:
    return VK_BROWSER_FAVORITES;
  case Qt::Key_HomePage:
    return VK_BROWSER_HOME;
  case Qt::Key_Sleep:
  case Qt::Key_Standby:
    return VK_SLEEP;
  case Qt::Key_Help:
    return VK_HELP;
  case Qt::Key_Select:
    return VK_SELECT;
  case Qt::Key_Printer:
    return VK_PRINT;
  case Qt::Key_Execute:
    return VK_EXECUTE;
  case Qt::Key_Cancel:
    return VK_CANCEL;
  case Qt::Key_Play:
    return VK_PLAY;
  case Qt::Key_Zoom:
    return VK_ZOOM;
  default:
    return 0;
  }
}

// X11 keysyms of Latin letters and digits, for layouts where Qt reports another key.
UINT NativeLatinKey(quint32 keysym) {
  // Virtual-key codes of letters are the upper-case ASCII ones: 'q' (0x71) becomes 'Q' (0x51). A
  // keysym outside the ASCII letters and digits gives 0.
  if (keysym >= 'a' && keysym <= 'z')
    return keysym - 'a' + 'A';
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
    return keysym;
  return 0;
}

} // namespace

UINT VirtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey) {
  // The keypad goes first, or its digits would be caught as main-block digits below. With Num Lock
  // off, keypad 7 arrives as Key_Home; KeypadKey gives 0 for it and FunctionKey then finds
  // VK_HOME.
  if (modifiers & Qt::KeypadModifier) {
    if (const UINT vk = KeypadKey(qtKey))
      return vk;
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<UINT>(qtKey); // Qt's codes for these are the upper-case ASCII ones
  // F1 to F24 run without gaps in both sets, so F5 is VK_F1 + 4. Windows has no codes past F24.
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + 24)
    return VK_F1 + (qtKey - Qt::Key_F1);
  if (const UINT vk = FunctionKey(qtKey))
    return vk;
  if (const UINT vk = PunctuationKey(qtKey))
    return vk;
  if (const UINT vk = MediaKey(qtKey))
    return vk;
  // The native code comes last, as a fallback, so it cannot override a key that Qt has named.
  if (const UINT vk = NativeLatinKey(nativeVirtualKey))
    return vk;
  return kUnnamedKey;
}

// Alt is also tested by its code, so its own events count whether or not their modifiers include
// Alt.
bool IsSystemKey(UINT vk, Qt::KeyboardModifiers modifiers) {
  return vk == VK_F10 || vk == VK_MENU || (modifiers & Qt::AltModifier);
}

} // namespace qtbackend
