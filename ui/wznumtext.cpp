#include "ui/wznumtext.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/api/clocale.h"
#include "platform/api/decimaltext.h"

void IntToText(int iValue, char *szOut, size_t size) {
  std::snprintf(szOut, size, "%d", iValue);
}

void FloatToText(float fValue, char *szOut, size_t size) {
  if (size == 0)
    return;
  crt::CLocaleScope c;
  const int n = std::snprintf(szOut, size, "%f", double(fValue));
  if (n >= 0 && size_t(n) < size)
    return;
  // Too long for the field: the shortest text that reads back as the same float.
  const std::to_chars_result shortest = std::to_chars(szOut, szOut + size - 1, fValue);
  *(shortest.ec == std::errc() ? shortest.ptr : szOut) = '\0';
}

int TextToInt(const char *szText) {
  const std::optional<crt::DecimalInteger> n = crt::ScanDecimalInteger(szText);
  if (!n)
    return 0;
  if (n->negative)
    return n->magnitude > uint64_t(INT_MAX) + 1 ? INT_MIN : int(-int64_t(n->magnitude));
  return n->magnitude > uint64_t(INT_MAX) ? INT_MAX : int(n->magnitude);
}

float TextToFloat(const char *szText) {
  // Rounded to double first, then to float, and kept within the float range.
  const std::optional<double> d = crt::ScanDecimalDouble(szText);
  if (!d)
    return 0.0f;
  if (std::fabs(*d) > FLT_MAX)
    return *d < 0 ? -FLT_MAX : FLT_MAX;
  return float(*d);
}
