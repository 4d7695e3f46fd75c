#include "ui/wznumtext.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/api/clocale.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

void IntToText(int iValue, char *szOut, size_t size) {
  std::snprintf(szOut, size, "%d", iValue);
}

void FloatToText(float fValue, char *szOut, size_t size) {
  crt::CLocaleScope c;
  const int n = std::snprintf(szOut, size, "%f", double(fValue));
  if (n < 0 || size_t(n) >= size)
    std::snprintf(szOut, size, "%.9g", double(fValue)); // nine digits tell every float apart
}

int TextToInt(const char *szText) {
  if (!szText)
    return 0;
  const char *p = szText;
  while (crt::IsSpace(*p))
    ++p;
  bool bNegative = false;
  if (*p == '+' || *p == '-')
    bNegative = *p++ == '-';
  int64_t magnitude = 0;
  for (; IsDigit(*p); ++p)
    if (magnitude <= INT_MAX) // past the range already: the rest of the digits change nothing
      magnitude = magnitude * 10 + (*p - '0');
  if (bNegative)
    return magnitude > -int64_t(INT_MIN) ? INT_MIN : int(-magnitude);
  return magnitude > INT_MAX ? INT_MAX : int(magnitude);
}

float TextToFloat(const char *szText) {
  // Only the decimal form is a number here: no hexadecimal, infinity or NaN texts.
  if (!szText)
    return 0.0f;
  const char *p = szText;
  while (crt::IsSpace(*p))
    ++p;
  const char *start = p;
  if (*p == '+' || *p == '-')
    ++p;
  const char *digits = p;
  while (IsDigit(*p))
    ++p;
  bool bAnyDigit = p != digits;
  if (*p == '.') {
    const char *fraction = ++p;
    while (IsDigit(*p))
      ++p;
    bAnyDigit = bAnyDigit || p != fraction;
  }
  if (!bAnyDigit)
    return 0.0f;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    if (*q == '+' || *q == '-')
      ++q;
    if (IsDigit(*q)) {
      while (IsDigit(*q))
        ++q;
      p = q;
    }
  }
  const std::string number(start, p);
  const double d = crt::CLocale() ? strtod_l(number.c_str(), nullptr, crt::CLocale()) : 0.0;
  if (std::isinf(d) || std::fabs(d) > FLT_MAX)
    return d < 0 ? -FLT_MAX : FLT_MAX; // converting it as it is would leave the float range
  return float(d);
}
