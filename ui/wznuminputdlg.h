// Small modal dialogs that ask for one integer, two integers or one float. They only convert
// what is typed; the commands that open them judge the numbers.
#pragma once

#include "platform/classlib/afxwin.h"

class WzIntNumInputDlg : public CDialog {
public:
  WzIntNumInputDlg(LPCSTR szTitle, UINT uiResID, int StartNum, int *RetNum);
  ~WzIntNumInputDlg() override;
  BOOL OnInitDialog() override;

  CString csTitle;
  char szTmp[30];
  int *piRet;              // the caller's result, written on OK only
  CEdit *ceEdit = nullptr; // field 101 while the dialog is open

protected:
  void OnOK() override;
};

class WzTwoIntNumInputDlg : public CDialog {
public:
  WzTwoIntNumInputDlg(LPCSTR szTitle, UINT uiResID, int StartNum, int StartNum2, int *RetNum,
                      int *RetNum2);
  ~WzTwoIntNumInputDlg() override;
  BOOL OnInitDialog() override;

  CString csTitle;
  char szTmp[30];
  char szTmp2[30];
  int *piRet;  // field 101's result
  int *piRet2; // field 102's result
  CEdit *ceEdit = nullptr;
  CEdit *ceEdit2 = nullptr;

protected:
  void OnOK() override;
};

class WzFloatNumInputDlg : public CDialog {
public:
  WzFloatNumInputDlg(LPCSTR szTitle, UINT uiResID, float fStartNum, float *pfRetNum);
  ~WzFloatNumInputDlg() override;
  BOOL OnInitDialog() override;

  CString csTitle;
  char szTmp[30];
  float *pfRet;
  CEdit *ceEdit = nullptr;

protected:
  void OnOK() override;
};
