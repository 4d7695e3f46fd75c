#include "ui/wznuminputdlg.h"

#include "res/dialogids.h"
#include "ui/numberdialogtext.h"

namespace {

// The field's text, at most 29 characters of it, into the 30-character buffer.
void ReadField(CEdit *ceField, char (&szText)[30]) {
  // Emptied first so that a missing field gives empty text, which converts to 0, and not the
  // initial number left in the buffer.
  szText[0] = '\0';
  if (ceField)
    ceField->GetWindowText(szText, sizeof szText);
}

// Looks the field up and shows the initial text in it.
CEdit *ShowField(CDialog &dlg, int iID, const char *szText) {
  auto *ceField = static_cast<CEdit *>(dlg.GetDlgItem(iID));
  if (ceField)
    ceField->SetWindowText(szText);
  return ceField;
}

} // namespace

WzIntNumInputDlg::WzIntNumInputDlg(LPCSTR szTitle, UINT uiResID, int StartNum, int *RetNum)
    : CDialog(uiResID), csTitle(szTitle), piRet(RetNum) {
  IntToText(StartNum, szTmp, sizeof szTmp);
}

WzIntNumInputDlg::~WzIntNumInputDlg() = default;

BOOL WzIntNumInputDlg::OnInitDialog() {
  SetWindowText(csTitle);
  ceEdit = ShowField(*this, IDC_NUMBER, szTmp);
  return CDialog::OnInitDialog();
}

void WzIntNumInputDlg::OnOK() {
  ReadField(ceEdit, szTmp);
  // Text that is no number does not keep the dialog open: "12abc" stores 12, "abc" stores 0, and
  // both close it with OK.
  if (piRet)
    *piRet = TextToInt(szTmp);
  CDialog::OnOK();
}

WzTwoIntNumInputDlg::WzTwoIntNumInputDlg(LPCSTR szTitle, UINT uiResID, int StartNum, int StartNum2,
                                         int *RetNum, int *RetNum2)
    : CDialog(uiResID), csTitle(szTitle), piRet(RetNum), piRet2(RetNum2) {
  IntToText(StartNum, szTmp, sizeof szTmp);
  IntToText(StartNum2, szTmp2, sizeof szTmp2);
}

WzTwoIntNumInputDlg::~WzTwoIntNumInputDlg() = default;

BOOL WzTwoIntNumInputDlg::OnInitDialog() {
  SetWindowText(csTitle);
  ceEdit = ShowField(*this, IDC_NUMBER, szTmp);
  ceEdit2 = ShowField(*this, IDC_NUMBER2, szTmp2);
  return CDialog::OnInitDialog();
}

void WzTwoIntNumInputDlg::OnOK() {
  ReadField(ceEdit, szTmp);
  if (piRet)
    *piRet = TextToInt(szTmp);
  ReadField(ceEdit2, szTmp2);
  if (piRet2)
    *piRet2 = TextToInt(szTmp2);
  CDialog::OnOK();
}

WzFloatNumInputDlg::WzFloatNumInputDlg(LPCSTR szTitle, UINT uiResID, float fStartNum,
                                       float *pfRetNum)
    : CDialog(uiResID), csTitle(szTitle), pfRet(pfRetNum) {
  // 0.5 is shown as 0.500000; 1e30 would need 38 characters in fixed form, so it appears as 1e+30.
  FloatToText(fStartNum, szTmp, sizeof szTmp);
}

WzFloatNumInputDlg::~WzFloatNumInputDlg() = default;

BOOL WzFloatNumInputDlg::OnInitDialog() {
  SetWindowText(csTitle);
  ceEdit = ShowField(*this, IDC_NUMBER, szTmp);
  return CDialog::OnInitDialog();
}

void WzFloatNumInputDlg::OnOK() {
  ReadField(ceEdit, szTmp);
  if (pfRet)
    *pfRet = TextToFloat(szTmp);
  CDialog::OnOK();
}
