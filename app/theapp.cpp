#include "app/theapp.h"

#include <cctype>
#include <climits>

#include "app/cmainwindow.h"
#include "app/wzcmdline.h"
#include "sim/runmode.h"

CTheApp theApp;

namespace {

const char kIniName[] = "\\Ravelon.ini";

// A decimal number as the runtime's atoi reads it (blanks, a sign, digits), but saturating
// instead of overflowing on a number too long for an int.
int ReadDecimal(LPCSTR text) {
  if (!text)
    return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    ++text;
  bool negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    if (value <= INT_MAX)
      value = value * 10 + (*text - '0');
  if (negative)
    value = -value;
  return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : int(value));
}

// The settings file in a directory that a directory function has just given (its result is the
// length, 0 on failure, or the size needed when the buffer was too small). Without a directory
// there is no file: the empty path reads as the defaults and saves nothing, where a bare
// "\Ravelon.ini" would be a file at the root.
CString DirectoryFile(DWORD dwLength, LPCSTR szDir) {
  if (dwLength == 0 || dwLength >= MAX_PATH)
    return CString();
  return CString(szDir) + kIniName;
}

} // namespace

CTheApp::CTheApp() : CWinApp(nullptr) {}

CTheApp::~CTheApp() {}

BOOL CTheApp::InitInstance() {
  Enable3dControls();

  char szWinDir[MAX_PATH] = "";
  CString csSaverIni = DirectoryFile(GetWindowsDirectoryA(szWinDir, MAX_PATH), szWinDir);

  auto *pCmdLine = new WzCmdLine;
  CString *pcsLine = pCmdLine->GetCString();
  // The colon forms of the switches: "/p:1234" becomes "/p 1234".
  for (LPCSTR szForm : {"/p:", "/a:", "/l:", "/c:", "/s:"}) {
    int iAt = pcsLine->Find(szForm);
    if (iAt >= 0)
      pcsLine->SetAt(iAt + 2, ' ');
  }

  LPCSTR szSwitch = pCmdLine->GetCmdLineParam(2);
  CString csSwitch = szSwitch ? szSwitch : "";
  if (lstrcmpA(csSwitch, "/a") == 0) {
    delete pCmdLine;
    return FALSE; // no password to change: end at once
  }
  if (lstrcmpA(csSwitch, "/c") == 0)
    bConfigScreenSaverMode = true;
  if (lstrcmpA(csSwitch, "/p") == 0 || lstrcmpA(csSwitch, "/l") == 0)
    bPreviewMode = true;
  if (lstrcmpA(csSwitch, "/s") == 0)
    bScreenSaverMode = true;

  if (bConfigScreenSaverMode) {
    m_pMainWnd = new CMainWindow(csSaverIni);
  } else if (bPreviewMode) {
    hParent = reinterpret_cast<HWND>(intptr_t(ReadDecimal(pCmdLine->GetCmdLineParam(3))));
    if (!IsWindow(hParent)) {
      MessageBeep(0);
      delete pCmdLine;
      return TRUE; // no main window: the run loop ends at once
    }
    cwp = new CWnd;
    if (!cwp->Attach(hParent)) {
      MessageBeep(0);
      delete pCmdLine;
      return TRUE;
    }
    RECT rHost;
    GetWindowRect(hParent, &rHost);
    rPreviewRect = RECT{0, 0, rHost.right - rHost.left, rHost.bottom - rHost.top};
    m_pMainWnd = new CMainWindow(csSaverIni);
  } else if (bScreenSaverMode) {
    m_pMainWnd = new CMainWindow(csSaverIni);
    m_pMainWnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    char szCurDir[MAX_PATH] = "";
    m_pMainWnd = new CMainWindow(DirectoryFile(GetCurrentDirectoryA(MAX_PATH, szCurDir), szCurDir));
  }
  delete pCmdLine;
  return TRUE;
}
