#include "platform/classlib/cframewnd.h"

#include "platform/api/windows.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CLOSE()
ON_WM_ENDSESSION()
END_MESSAGE_MAP()

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd *pParentWnd,
                          CCreateContext *) {
  // The resources are the program's own: its module, not the system's (a null instance).
  HINSTANCE module = ::GetModuleHandleA(nullptr);
  char title[256] = "";
  ::LoadStringA(module, nIDResource, title, int(sizeof title));
  HMENU menu = ::LoadMenuA(module, MAKEINTRESOURCEA(nIDResource));
  HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  BOOL created = CreateEx(0, nullptr, title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, parent, menu);
  if (HICON icon = ::LoadIconA(module, MAKEINTRESOURCEA(nIDResource)); created && icon)
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  // A window that took no menu bar (a child, or one whose creation dropped it) leaves the
  // loaded menu with us.
  if (menu && !(created && ::GetMenu(m_hWnd) == menu))
    ::DestroyMenu(menu);
  return created;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT &cs) {
  // The caption takes no document title here: the frame has no documents.
  cs.style &= ~LONG(FWS_ADDTOTITLE);
  return CWnd::PreCreateWindow(cs);
}

void CFrameWnd::PostNcDestroy() {
  delete this;
}

void CFrameWnd::OnClose() {
  DestroyWindow();
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
  if (bEnding)
    DestroyWindow();
}
