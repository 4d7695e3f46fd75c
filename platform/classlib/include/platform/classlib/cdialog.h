// A dialog made from a template and run modally; OK and Cancel end it.
#pragma once

#include <map>
#include <memory>

#include "cwnd.h"

// An edit control of a dialog.
class CEdit : public CWnd {};

class CDialog : public CWnd {
public:
  // No parent: the running dialog is owned by the application's main window.
  explicit CDialog(UINT nIDTemplate, CWnd *pParentWnd = nullptr);
  ~CDialog() override;

  // Runs the dialog until it ends; IDOK, IDCANCEL, or -1 when it could not be made.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  void EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }
  // A control of the open dialog, by identifier; valid while the dialog is open.
  CWnd *GetDlgItem(int nID);

protected:
  virtual void OnOK();
  virtual void OnCancel();
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

private:
  // WM_INITDIALOG: OnInitDialog, and the focus where it leaves that to the system.
  BOOL InitDialog();

  UINT m_nIDTemplate;
  CWnd *m_pParentWnd;
  std::map<int, std::unique_ptr<CEdit>> items_;
};
