// The runtime's number texts in the "C" locale: the program may run under a locale with a
// decimal comma (Qt adopts the user's), and settings files and dialogs must not change with it.
#pragma once

#include <locale.h>

namespace crt {

// The "C" locale object, or 0 when none could be made.
locale_t CLocale();

// Formatting and scanning in this thread use the "C" locale while the object lives.
class CLocaleScope {
public:
  CLocaleScope() : previous_(CLocale() ? uselocale(CLocale()) : locale_t(0)) {}
  ~CLocaleScope() {
    if (previous_)
      uselocale(previous_);
  }
  CLocaleScope(const CLocaleScope &) = delete;
  CLocaleScope &operator=(const CLocaleScope &) = delete;

private:
  locale_t previous_;
};

// White space as the standard conversions skip it.
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace crt
