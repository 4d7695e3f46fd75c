// The common open or save file dialog.
#pragma once

#include <string>

#include "cstring.h"
#include "cwnd.h"

class CFileDialog : public CObject {
public:
  // The filter's display names and patterns are separated by '|'; no parent: the running
  // dialog is owned by the application's main window.
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
              CWnd *pParentWnd = nullptr);

  // Set m_ofn.lpstrInitialDir before DoModal to choose the folder it opens in.
  OPENFILENAMEA m_ofn{};

  INT_PTR DoModal();
  CString GetPathName() const { return CString(file_); }

private:
  BOOL open_;
  CWnd *parent_;
  std::string filter_;
  std::string defExt_;
  char file_[4096] = "";
};
