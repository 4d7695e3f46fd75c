// The application object: reads the command line, settles the run mode and the settings file,
// and makes the main window.
#pragma once

#include "platform/classlib/afxwin.h"

class CMainWindow;

class CTheApp : public CWinApp {
public:
  CTheApp();
  ~CTheApp() override;
  BOOL InitInstance() override;

  CWnd *cwp = nullptr;       // preview mode: the host window, wrapped; kept to the end
  CMainWindow *cw = nullptr; // unused: the main window is m_pMainWnd
};

extern CTheApp theApp;
