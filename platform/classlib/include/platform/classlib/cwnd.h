// A window object wrapping a window handle, with message-map dispatch.
#pragma once

#include <optional>

#include "cmenu.h"
#include "cobject.h"
#include "msgmap.h"
#include "platform/api/windows.h"

class CDC;

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(int x0, int y0) : POINT{x0, y0} {}
};

class CWnd : public CObject {
public:
  CWnd() = default;
  ~CWnd() override;
  CWnd(const CWnd &) = delete;
  CWnd &operator=(const CWnd &) = delete;

  HWND m_hWnd = nullptr;

  // The permanent window object of a handle, or null.
  static CWnd *FromHandle(HWND hWnd);
  BOOL Attach(HWND hWnd);
  HWND Detach();

  BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x,
                int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT &cs);

  void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
  void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
  }
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
  }
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
  }
  BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
  void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
  int GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
  }
  BOOL SetWindowPos(const CWnd *pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
  // The window's menu bar, or null; the object stays valid while the window lives.
  CMenu *GetMenu();
  void DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

  // Stand-ins for the special insert-after handles of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndTopMost;

  // The entry of every window made through the class library, and of every dialog.
  static LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The object whose window or dialog is about to be made: it takes the handle at the first
  // message.
  static void SetCreating(CWnd *wnd);

protected:
  // The default processing of the message being handled.
  LRESULT Default();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // A dialog's default processing of a message: the system's dialog default, which first
  // offers the message to the dialog procedure again; that offer is declined, so the handler
  // that asked for the default does not run a second time.
  LRESULT DefDialogProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Called after the window is gone; a frame window deletes itself here.
  virtual void PostNcDestroy() {}

  // The standard handlers: each gives the message its default processing.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC *pDC);
  void OnSize(UINT nType, int cx, int cy);
  void OnActivate(UINT nState, CWnd *pWndOther, BOOL bMinimized);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnMButtonDown(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  void OnTimer(UINT nIDEvent);
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnClose();
  void OnDestroy();
  void OnNcDestroy();

  // The root of every message map: its base is no map at all.
  static const AFX_MSGMAP *GetThisMessageMap();
  virtual const AFX_MSGMAP *GetMessageMap() const;

private:
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  CurrentMessage current_{WM_NULL, 0, 0};
  // Messages being handled right now; a window destroyed meanwhile lets its object go only
  // when the outermost of them has returned.
  int dispatchDepth_ = 0;
  bool windowGone_ = false;
  // The message whose dialog default runs now: the dialog procedure declines it once.
  std::optional<CurrentMessage> defaulting_;
  static LRESULT Dispatch(CWnd *wnd, UINT message, WPARAM wParam, LPARAM lParam, bool dialog);
  CMenu menu_;
};
