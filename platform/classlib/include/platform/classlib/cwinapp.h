// The application object: made once, statically; its InitInstance makes the main window and
// Run pumps messages until that window is destroyed.
#pragma once

#include "cobject.h"
#include "platform/api/windows.h"

class CWnd;

class CWinApp : public CObject {
public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();
  virtual int Run();
  virtual int ExitInstance();
  // Three-dimensional dialog controls: the look of the desktop's own dialogs here.
  BOOL Enable3dControls() { return TRUE; }

  CWnd *m_pMainWnd = nullptr;
  LPCSTR m_pszAppName = nullptr;

private:
  int exitCode_ = 0;
};

CWinApp *AfxGetApp();
