// Message maps: each class lists the messages and command identifiers it handles, and chains
// to its base class's map; what no map names goes to the default window procedure.
#pragma once

#include "platform/api/windows.h"

class CWnd;

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nID; // the command identifier for WM_COMMAND entries
  LRESULT (*pfn)(CWnd *self, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP *(*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY *lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
  static const AFX_MSGMAP *GetThisMessageMap();                                                    \
  const AFX_MSGMAP *GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
  const AFX_MSGMAP *theClass::GetMessageMap() const {                                              \
    return GetThisMessageMap();                                                                    \
  }                                                                                                \
  const AFX_MSGMAP *theClass::GetThisMessageMap() {                                                \
    using ThisClass = theClass;                                                                    \
    using TheBaseClass = baseClass;                                                                \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
  AFX_MSGMAP_ENTRY {                                                                               \
    0, 0, nullptr                                                                                  \
  }                                                                                                \
  }                                                                                                \
  ;                                                                                                \
  static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};                       \
  return &map;                                                                                     \
  }

#define AFX_POINT_OF(lp) CPoint(short(LOWORD(lp)), short(HIWORD(lp)))

#define ON_COMMAND(id, memberFxn)                                                                  \
  {WM_COMMAND, UINT(id), [](CWnd *w, WPARAM, LPARAM) -> LRESULT {                                  \
     static_cast<ThisClass *>(w)->memberFxn();                                                     \
     return 0;                                                                                     \
   }},

#define ON_WM_CREATE()                                                                             \
  {WM_CREATE, 0, [](CWnd *w, WPARAM, LPARAM lp) -> LRESULT {                                       \
     return static_cast<ThisClass *>(w)->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lp));           \
   }},

#define ON_WM_PAINT()                                                                              \
  {WM_PAINT, 0, [](CWnd *w, WPARAM, LPARAM) -> LRESULT {                                           \
     static_cast<ThisClass *>(w)->OnPaint();                                                       \
     return 0;                                                                                     \
   }},

#define ON_WM_ERASEBKGND()                                                                         \
  {WM_ERASEBKGND, 0, [](CWnd *w, WPARAM wp, LPARAM) -> LRESULT {                                   \
     CDC dc(reinterpret_cast<HDC>(wp));                                                            \
     return static_cast<ThisClass *>(w)->OnEraseBkgnd(&dc);                                        \
   }},

#define ON_WM_SIZE()                                                                               \
  {WM_SIZE, 0, [](CWnd *w, WPARAM wp, LPARAM lp) -> LRESULT {                                      \
     static_cast<ThisClass *>(w)->OnSize(UINT(wp), LOWORD(lp), HIWORD(lp));                        \
     return 0;                                                                                     \
   }},

#define ON_WM_ACTIVATE()                                                                           \
  {WM_ACTIVATE, 0, [](CWnd *w, WPARAM wp, LPARAM lp) -> LRESULT {                                  \
     static_cast<ThisClass *>(w)->OnActivate(                                                      \
         LOWORD(wp), CWnd::FromHandle(reinterpret_cast<HWND>(lp)), HIWORD(wp));                    \
     return 0;                                                                                     \
   }},

#define AFX_KEY_ENTRY(message, memberFxn)                                                          \
  {message, 0, [](CWnd *w, WPARAM wp, LPARAM lp) -> LRESULT {                                      \
     static_cast<ThisClass *>(w)->memberFxn(UINT(wp), LOWORD(lp), HIWORD(lp));                     \
     return 0;                                                                                     \
   }},
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)

#define AFX_MOUSE_ENTRY(message, memberFxn)                                                        \
  {message, 0, [](CWnd *w, WPARAM wp, LPARAM lp) -> LRESULT {                                      \
     static_cast<ThisClass *>(w)->memberFxn(UINT(wp), AFX_POINT_OF(lp));                           \
     return 0;                                                                                     \
   }},
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)

#define ON_WM_TIMER()                                                                              \
  {WM_TIMER, 0, [](CWnd *w, WPARAM wp, LPARAM) -> LRESULT {                                        \
     static_cast<ThisClass *>(w)->OnTimer(UINT(wp));                                               \
     return 0;                                                                                     \
   }},

#define ON_WM_SYSCOMMAND()                                                                         \
  {WM_SYSCOMMAND, 0, [](CWnd *w, WPARAM wp, LPARAM lp) -> LRESULT {                                \
     static_cast<ThisClass *>(w)->OnSysCommand(UINT(wp), lp);                                      \
     return 0;                                                                                     \
   }},

#define ON_WM_CLOSE()                                                                              \
  {WM_CLOSE, 0, [](CWnd *w, WPARAM, LPARAM) -> LRESULT {                                           \
     static_cast<ThisClass *>(w)->OnClose();                                                       \
     return 0;                                                                                     \
   }},

#define ON_WM_ENDSESSION()                                                                         \
  {WM_ENDSESSION, 0, [](CWnd *w, WPARAM wp, LPARAM) -> LRESULT {                                   \
     static_cast<ThisClass *>(w)->OnEndSession(BOOL(wp));                                          \
     return 0;                                                                                     \
   }},

#define ON_WM_DESTROY()                                                                            \
  {WM_DESTROY, 0, [](CWnd *w, WPARAM, LPARAM) -> LRESULT {                                         \
     static_cast<ThisClass *>(w)->OnDestroy();                                                     \
     return 0;                                                                                     \
   }},

#define ON_WM_NCDESTROY()                                                                          \
  {WM_NCDESTROY, 0, [](CWnd *w, WPARAM, LPARAM) -> LRESULT {                                       \
     static_cast<ThisClass *>(w)->OnNcDestroy();                                                   \
     return 0;                                                                                     \
   }},
