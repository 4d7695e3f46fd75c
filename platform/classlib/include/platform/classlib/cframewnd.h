// A frame window: made from a resource identifier (caption string and menu), closed through
// its virtual DestroyWindow, and deleted when its window is gone.
#pragma once

#include "cwnd.h"

class CCreateContext;

// Frame style flag: the document's title would be added to the caption.
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
public:
  CFrameWnd() = default;

  virtual BOOL LoadFrame(UINT nIDResource,
                         DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd *pParentWnd = nullptr, CCreateContext *pContext = nullptr);
  BOOL PreCreateWindow(CREATESTRUCT &cs) override;

protected:
  void PostNcDestroy() override;
  // The standard close handling: the window is destroyed through the virtual DestroyWindow.
  void OnClose();
  // The session ends (a logoff, a termination signal, the display gone): the frame closes as
  // at a close, through the virtual DestroyWindow, asking nothing.
  void OnEndSession(BOOL bEnding);

  DECLARE_MESSAGE_MAP()
};
