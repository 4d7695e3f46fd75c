#include "platform/classlib/cwinapp.h"

#include "platform/classlib/cwnd.h"

namespace {
CWinApp *g_app = nullptr;
}

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName ? lpszAppName : "Ravelon") {
  g_app = this;
}

CWinApp::~CWinApp() {
  if (g_app == this)
    g_app = nullptr;
}

CWinApp *AfxGetApp() {
  return g_app;
}

BOOL CWinApp::InitInstance() {
  return TRUE;
}

int CWinApp::Run() {
  // A main window object whose window could not be made counts as none: nothing would ever
  // end the loop.
  if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd))
    return ExitInstance();
  MSG msg;
  while (::GetMessageA(&msg, nullptr, 0, 0)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  exitCode_ = int(msg.wParam);
  return ExitInstance();
}

int CWinApp::ExitInstance() {
  return exitCode_;
}
