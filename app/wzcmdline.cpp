/*
 * Cuts a private copy of the command line into pieces. Two helpers find where the program part
 * ends and its last backslash, and the lookups copy characters from there into csTmp, so a new
 * lookup overwrites the previous result. Parameters are walked afresh from the program's end each
 * time, so edits made through GetCString show up in later lookups.
 */
#include "app/wzcmdline.h"

WzCmdLine::WzCmdLine() : uiCurParam(0), csCmdLineStr(GetCommandLineA()) {}

WzCmdLine::~WzCmdLine() {}

LPCSTR WzCmdLine::GetCmdLine() {
  return csCmdLineStr;
}

CString *WzCmdLine::GetCString() {
  return &csCmdLineStr;
}

bool WzCmdLine::FindProgramEnd(int &iEnd) {
  const int iLen = csCmdLineStr.GetLength();
  if (csCmdLineStr[0] == '"') {
    // Stops at 1 so that the opening quote cannot serve as its own closing one.
    for (iEnd = iLen - 1; iEnd >= 1; iEnd--)
      if (csCmdLineStr[iEnd] == '"')
        return true;
    return false;
  }
  iEnd = csCmdLineStr.Find(' ');
  if (iEnd < 0)
    iEnd = iLen;
  return true;
}

LPCSTR WzCmdLine::GetCmdLineParam(UINT uiWhich) {
  csTmp.Empty();
  if (uiWhich == 0 || csCmdLineStr.IsEmpty())
    return nullptr;
  int iEnd = 0;
  if (!FindProgramEnd(iEnd))
    return nullptr;
  const bool bQuoted = csCmdLineStr[0] == '"';
  for (int i = bQuoted ? 1 : 0; i < iEnd; i++)
    csTmp += csCmdLineStr[i];
  if (uiWhich == 1)
    return csTmp;
  // Skips the closing quote and a space, or the space alone: in "a.exe" /s the quote is at 6 and
  // the parameter starts at 8.
  UINT iuPos = UINT(iEnd + (bQuoted ? 2 : 1));
  for (UINT n = 1; n < uiWhich; n++) {
    if (!FindNextCmdParam(iuPos, csCmdLineStr))
      csTmp.Empty();
  }
  return csTmp;
}

LPCSTR WzCmdLine::GetNextCmdLineParam() {
  uiCurParam++;
  return GetCmdLineParam(uiCurParam);
}

LPCSTR WzCmdLine::FindNextCmdParam(UINT &iuPos, CString csStr) {
  csTmp.Empty();
  const UINT uiLen = UINT(csStr.GetLength());
  if (uiLen == 0 || iuPos >= uiLen)
    return nullptr;
  UINT uiAt = iuPos;
  // Skips one space only, so two in a row yield an empty parameter between them.
  if (csStr[int(uiAt)] == ' ') {
    uiAt++;
    if (uiAt >= uiLen)
      return nullptr;
  }
  while (uiAt < uiLen && csStr[int(uiAt)] != ' ')
    csTmp += csStr[int(uiAt++)];
  iuPos = uiAt;
  return csTmp;
}

bool WzCmdLine::FindProgramBackslash(int &iSlash) {
  int iEnd = 0;
  if (csCmdLineStr.IsEmpty() || !FindProgramEnd(iEnd))
    return false;
  for (iSlash = iEnd - 1; iSlash >= 1; iSlash--)
    if (csCmdLineStr[iSlash] == '\\')
      return true;
  return false;
}

LPCSTR WzCmdLine::GetAppName() {
  csTmp.Empty();
  int iSlash = 0;
  if (!FindProgramBackslash(iSlash))
    return nullptr;
  const char cStop = csCmdLineStr[0] == '"' ? '"' : ' ';
  for (int i = iSlash + 1; i < csCmdLineStr.GetLength() && csCmdLineStr[i] != cStop; i++)
    csTmp += csCmdLineStr[i];
  return csTmp;
}

LPCSTR WzCmdLine::GetAppPath() {
  csTmp.Empty();
  int iSlash = 0;
  if (!FindProgramBackslash(iSlash))
    return nullptr;
  // Ends before the backslash, so C:\x\a.exe gives C:\x.
  for (int i = csCmdLineStr[0] == '"' ? 1 : 0; i < iSlash; i++)
    csTmp += csCmdLineStr[i];
  return csTmp;
}
