// Device contexts and brushes of the class library.
#pragma once

#include "cobject.h"
#include "platform/api/windows.h"

class CWnd;

class CGdiObject : public CObject {
public:
  ~CGdiObject() override { DeleteObject(); }
  BOOL DeleteObject();
  HGDIOBJ m_hObject = nullptr;

protected:
  CGdiObject() = default;
};

class CBrush : public CGdiObject {
public:
  CBrush() = default;
  explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
  BOOL CreateSolidBrush(COLORREF crColor);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CDC : public CObject {
public:
  CDC() = default;
  // Wraps a context that someone else owns.
  explicit CDC(HDC hDC) : m_hDC(hDC) {}
  CDC(const CDC &) = delete;
  CDC &operator=(const CDC &) = delete;

  HDC m_hDC = nullptr;

  int FillRect(LPCRECT lpRect, CBrush *pBrush) {
    return ::FillRect(m_hDC, lpRect, pBrush ? HBRUSH(*pBrush) : nullptr);
  }
  int FrameRect(LPCRECT lpRect, CBrush *pBrush) {
    return ::FrameRect(m_hDC, lpRect, pBrush ? HBRUSH(*pBrush) : nullptr);
  }
  COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
  BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                  const int *lpDxWidths) {
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
  }
  // The solid-rectangle fill: the background colour set, then an opaque empty text box.
  void FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  }
  BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
};

// A context for one paint: BeginPaint when made, EndPaint when it goes.
class CPaintDC : public CDC {
public:
  explicit CPaintDC(CWnd *pWnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps{};

private:
  HWND m_hWnd = nullptr;
};
