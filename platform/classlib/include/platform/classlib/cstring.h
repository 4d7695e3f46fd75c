// A string of 8-bit characters that owns its text.
#pragma once

#include <string>

#include "platform/api/windows.h"

class CString {
public:
  CString() = default;
  CString(LPCSTR text) : text_(text ? text : "") {}
  CString(const CString &) = default;
  CString &operator=(const CString &) = default;
  CString &operator=(LPCSTR text) {
    text_ = text ? text : "";
    return *this;
  }

  int GetLength() const { return int(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  char GetAt(int index) const { return text_.at(size_t(index)); }
  void SetAt(int index, char ch) { text_.at(size_t(index)) = ch; }
  char operator[](int index) const { return GetAt(index); }
  operator LPCSTR() const { return text_.c_str(); }

  // Position of the first occurrence at or after start, or -1.
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  CString Mid(int first, int count) const;
  CString Mid(int first) const;
  CString Left(int count) const;

  CString &operator+=(LPCSTR text) {
    text_ += text ? text : "";
    return *this;
  }
  CString &operator+=(char ch) {
    text_ += ch;
    return *this;
  }
  CString &operator+=(const CString &other) {
    text_ += other.text_;
    return *this;
  }
  friend CString operator+(const CString &a, LPCSTR b) {
    CString r(a);
    r += b;
    return r;
  }
  friend bool operator==(const CString &a, LPCSTR b) { return a.text_ == (b ? b : ""); }
  friend bool operator==(const CString &a, const CString &b) { return a.text_ == b.text_; }

  // Writable buffer of at least minLength characters; ReleaseBuffer takes the text up to its
  // terminator back as the string.
  LPSTR GetBuffer(int minLength);
  void ReleaseBuffer();

private:
  std::string text_;
};
