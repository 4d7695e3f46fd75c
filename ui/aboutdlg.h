// The About box: what the simulation is, how it runs and what every menu command does.
#pragma once

#include "platform/classlib/afxwin.h"

class AboutDlg : public CDialog {
public:
  explicit AboutDlg(UINT uiResID);
  ~AboutDlg() override;
  BOOL OnInitDialog() override;
};
