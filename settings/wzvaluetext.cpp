#include "settings/wzvaluetext.h"

#include <cstdint>
#include <cstdio>

#include "platform/api/clocale.h"
#include "platform/api/decimaltext.h"

namespace wzvalue {

void FormatDWORD(char *out, size_t size, DWORD value) {
  std::snprintf(out, size, "%lu", static_cast<unsigned long>(value));
}

void FormatLONG(char *out, size_t size, LONG value) {
  std::snprintf(out, size, "%ld", static_cast<long>(value));
}

void FormatFLOAT(char *out, size_t size, float value) {
  crt::CLocaleScope c;
  std::snprintf(out, size, "%f", static_cast<double>(value));
}

void FormatDOUBLE(char *out, size_t size, double value) {
  crt::CLocaleScope c;
  std::snprintf(out, size, "%lg", value);
}

std::optional<DWORD> ScanDWORD(const char *text) {
  std::optional<crt::DecimalInteger> n = crt::ScanDecimalInteger(text);
  if (!n)
    return std::nullopt;
  // Tested before the cast, which would turn 4294967296 into 0. The sign plays no part, so
  // -4294967296 gives 4294967295 too.
  if (n->magnitude > UINT32_MAX)
    return UINT32_MAX;
  DWORD m = DWORD(n->magnitude);
  return n->negative ? DWORD(0u - m) : m;
}

std::optional<LONG> ScanLONG(const char *text) {
  std::optional<crt::DecimalInteger> n = crt::ScanDecimalInteger(text);
  if (!n)
    return std::nullopt;
  // A magnitude of 2^31 has no positive LONG to negate, so it gives INT32_MIN directly; 2147483647
  // still fits and is negated.
  if (n->negative)
    return n->magnitude >= uint64_t(1) << 31 ? INT32_MIN : -LONG(n->magnitude);
  return n->magnitude > INT32_MAX ? INT32_MAX : LONG(n->magnitude);
}

std::optional<float> ScanFLOAT(const char *text) {
  return crt::ScanDecimalFloat(text);
}

std::optional<double> ScanDOUBLE(const char *text) {
  return crt::ScanDecimalDouble(text);
}

} // namespace wzvalue
