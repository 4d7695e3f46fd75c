/*
 * Fills an OPENFILENAMEA when constructed and shows the open or save dialog from it in DoModal.
 * The structure points into filter_, defExt_ and file_, so they must stay in place until the
 * dialog ends; the chosen path is written straight into file_.
 */
#include "platform/classlib/cfiledialog.h"

#include <cstring>

#include "platform/classlib/cwinapp.h"

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName,
                         DWORD dwFlags, LPCSTR lpszFilter, CWnd *pParentWnd)
    : open_(bOpenFileDialog), parent_(pParentWnd) {
  if (lpszFilter) {
    filter_ = lpszFilter;
    // "Text|*.txt" becomes Text, NUL, *.txt, NUL; the string's own terminator supplies the closing
    // one.
    for (char &c : filter_)
      if (c == '|')
        c = '\0';
    filter_.push_back('\0'); // the list ends with an empty name
  }
  if (lpszDefExt)
    defExt_ = lpszDefExt;
  if (lpszFileName)
    std::strncpy(file_, lpszFileName, sizeof file_ - 1);
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.lpstrFilter = filter_.empty() ? nullptr : filter_.c_str();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = file_;
  m_ofn.nMaxFile = sizeof file_;
  m_ofn.Flags = dwFlags;
  m_ofn.lpstrDefExt = lpszDefExt ? defExt_.c_str() : nullptr;
}

INT_PTR CFileDialog::DoModal() {
  CWnd *owner = parent_;
  if (!owner && AfxGetApp())
    owner = AfxGetApp()->m_pMainWnd;
  m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
  BOOL chosen = open_ ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
  // Cancelling and failing both give IDCANCEL.
  return chosen ? IDOK : IDCANCEL;
}
