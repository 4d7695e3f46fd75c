/*
 * Gives GDI handles and paint sessions the lifetime of the C++ objects that hold them.
 */
#include "platform/classlib/cdc.h"

#include "platform/classlib/cwnd.h"

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject)
    return FALSE;
  BOOL ok = ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return ok;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
  // Frees the brush already held, whose handle would otherwise be lost.
  DeleteObject();
  m_hObject = ::CreateSolidBrush(crColor);
  return m_hObject != nullptr;
}

CPaintDC::CPaintDC(CWnd *pWnd) : m_hWnd(pWnd->m_hWnd) {
  m_hDC = ::BeginPaint(m_hWnd, &m_ps);
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
}
