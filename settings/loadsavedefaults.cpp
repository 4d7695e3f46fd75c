// The File menu's Load and Save Settings, and Defaults.
#include "app/cmainwindow.h"
#include "res/dialogids.h"
#include "settings/settingstable.h"

namespace {

constexpr LPCSTR kFilter = "Ravelon Settings (*.rvs)|*.rvs|All Files (*.*)|*.*|";

} // namespace

void CMainWindow::OnDefaults() {
  const bool bOldStop = bStop;
  bStop = true;
  MessageBeep(0);
  CDialog dlg(IDD_DEFAULTS);
  if (dlg.DoModal() != IDOK) {
    bStop = bOldStop;
    return;
  }
  for (const SettingRow &row : kSettings)
    SetSetting(*this, row, row.defaultValue);
  fTime = 0.05f;
  bStop = false;
  OnNew();
}

void CMainWindow::OnFileLoad() {
  CFileDialog dlg(TRUE, "", nullptr, OFN_HIDEREADONLY, kFilter);
  char szDir[MAX_PATH] = "";
  const DWORD dwLength = GetCurrentDirectoryA(sizeof szDir, szDir);
  if (dwLength == 0 || dwLength >= sizeof szDir)
    szDir[0] = '\0'; // no room for it: the dialog opens where it likes
  dlg.m_ofn.lpstrInitialDir = szDir;
  if (dlg.DoModal() != IDOK)
    return;
  const CString csPath = dlg.GetPathName();
  LoadSettings(csPath);
  bStop = false;
  OnNew();
}

void CMainWindow::OnFileSave() {
  CFileDialog dlg(FALSE, "", nullptr, OFN_HIDEREADONLY, kFilter);
  if (dlg.DoModal() != IDOK)
    return;
  const CString csPath = dlg.GetPathName();
  SaveSettings(csPath);
}
