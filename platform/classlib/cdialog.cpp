#include "platform/classlib/cdialog.h"

#include "platform/classlib/cwinapp.h"

#define ON_WM_INITDIALOG()                                                                         \
  {WM_INITDIALOG, 0,                                                                               \
   [](CWnd *w, WPARAM, LPARAM) -> LRESULT { return static_cast<ThisClass *>(w)->InitDialog(); }},

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_WM_INITDIALOG()
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd *pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  for (auto &[id, item] : items_)
    item->m_hWnd = nullptr;
}

INT_PTR CDialog::DoModal() {
  CWnd *owner = m_pParentWnd;
  if (!owner && AfxGetApp())
    owner = AfxGetApp()->m_pMainWnd;
  // Names this object as the one being created before any message of the new dialog can arrive.
  SetCreating(this);
  INT_PTR result = ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate),
                                     owner ? owner->m_hWnd : nullptr, &CWnd::AfxDlgProc, 0);
  SetCreating(nullptr);
  // The controls belong to the dialog, so the wrappers give up their handles before they are
  // destroyed.
  for (auto &[id, item] : items_)
    item->m_hWnd = nullptr;
  items_.clear();
  return result;
}

BOOL CDialog::OnInitDialog() {
  return TRUE;
}

BOOL CDialog::InitDialog() {
  const BOOL bSystemFocus = OnInitDialog();
#ifdef _WIN32
  // Windows' dialog manager gives the first tab stop the focus without making it the default
  // push button: Enter would press OK while Cancel shows the focus. Moved there as a Tab moves
  // it, the focused button is the default one, as it is in our own dialog manager.
  if (bSystemFocus) {
    if (HWND hFirst = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE)) {
      ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, WPARAM(hFirst), TRUE);
      return FALSE;
    }
  }
#endif
  return bSystemFocus;
}

CWnd *CDialog::GetDlgItem(int nID) {
  HWND control = ::GetDlgItem(m_hWnd, nID);
  if (!control)
    return nullptr;
  // One wrapper per identifier, a CEdit whatever the control is: repeated calls return the same
  // pointer, which dies when DoModal clears the map.
  auto &item = items_[nID];
  if (!item)
    item = std::make_unique<CEdit>();
  item->m_hWnd = control; // a wrapper only: the control's messages never reach it
  return item.get();
}

void CDialog::OnOK() {
  EndDialog(IDOK);
}

void CDialog::OnCancel() {
  EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDialogProc(message, wParam, lParam);
}
