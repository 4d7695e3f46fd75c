#include "ui/numberdialogtext.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/crtnumbertext.h"

void IntToText(int iValue, char *szOut, size_t size) {
  crt::FormatInteger(iValue, szOut, size);
}

void FloatToText(float fValue, char *szOut, size_t size) {
  if (size == 0)
    return;
  if (crt::FormatFixed(double(fValue), szOut, size) < size)
    return;
  // Too long for the field: the shortest text that reads back as the same float.
  if (crt::FormatShortest(fValue, szOut, size) >= size)
    *szOut = '\0';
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
