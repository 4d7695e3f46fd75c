// A copy of the process's command line, and its pieces: the program's name and folder and the
// parameters by number (parameter 1 is the program part).
#pragma once

#include "platform/classlib/afxwin.h"

class WzCmdLine : public CObject {
public:
  WzCmdLine();
  ~WzCmdLine() override;

  // The results below point into one buffer: each stays valid until the next lookup. A null
  // result means no text.
  LPCSTR GetCmdLine();
  // The stored line itself, for the caller to change in place.
  CString *GetCString();
  LPCSTR GetAppName();
  LPCSTR GetAppPath();
  LPCSTR GetCmdLineParam(UINT uiWhich);
  LPCSTR GetNextCmdLineParam();

  UINT uiCurParam;

private:
  LPCSTR FindNextCmdParam(UINT &iuPos, CString csStr);
  // The end of the program part: the last double quote of a quoted line, else the first space
  // or the end; false when a quoted line has no closing quote.
  bool FindProgramEnd(int &iEnd);
  // The last backslash before the end of the program part, at position 1 or later.
  bool FindProgramBackslash(int &iSlash);

  CString csCmdLineStr;
  CString csTmp;
};
