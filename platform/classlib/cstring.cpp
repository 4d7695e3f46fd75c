/*
 * Implements searching, slicing and buffer access over a std::string, with byte positions and -1
 * for a failed search; both Left and the one-argument Mid end in the two-argument Mid.
 */
#include "platform/classlib/cstring.h"

#include <cstring>

int CString::Find(char ch, int start) const {
  if (start < 0 || size_t(start) > text_.size())
    return -1;
  size_t at = text_.find(ch, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::Find(LPCSTR sub, int start) const {
  if (!sub || start < 0 || size_t(start) > text_.size())
    return -1;
  size_t at = text_.find(sub, size_t(start));
  return at == std::string::npos ? -1 : int(at);
}

int CString::ReverseFind(char ch) const {
  size_t at = text_.rfind(ch);
  return at == std::string::npos ? -1 : int(at);
}

CString CString::Mid(int first, int count) const {
  if (first < 0)
    first = 0;
  if (count < 0 || size_t(first) >= text_.size())
    return CString();
  // Going through c_str() ends the piece at its first null character.
  return CString(text_.substr(size_t(first), size_t(count)).c_str());
}

CString CString::Mid(int first) const {
  return Mid(first, GetLength());
}

CString CString::Left(int count) const {
  return Mid(0, count);
}

LPSTR CString::GetBuffer(int minLength) {
  if (minLength > 0 && text_.size() < size_t(minLength))
    text_.resize(size_t(minLength));
  return text_.data();
}

void CString::ReleaseBuffer() {
  // After GetBuffer(10) on "abc" the length is 10; with nothing longer written, this cuts it back
  // to 3.
  text_.resize(std::strlen(text_.c_str()));
}
