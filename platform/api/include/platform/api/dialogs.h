// Dialogs from templates: made with their controls, run modally over the one queue, answered
// through their push buttons, Escape, Enter and the close box.
#pragma once

#include "platform/wintypes/dialog_template.h"
#include "platform/wintypes/windef.h"
#include "resources.h"

typedef INT_PTR(CALLBACK *DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELPARAM(l, h))

HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                        DLGPROC lpDialogFunc, LPARAM dwInitParam);
LRESULT DefDlgProcA(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
HWND SetFocus(HWND hWnd);
HWND GetFocus();
