#include "settings/profilevaluetext.h"

#include <cstdint>

#include "runtime/crtnumbertext.h"

namespace wzvalue {

void FormatDWORD(char *out, size_t size, DWORD value) {
  crt::FormatInteger(static_cast<long long>(value), out, size);
}

void FormatLONG(char *out, size_t size, LONG value) {
  crt::FormatInteger(static_cast<long long>(value), out, size);
}

void FormatFLOAT(char *out, size_t size, float value) {
  crt::FormatFixed(static_cast<double>(value), out, size);
}

void FormatDOUBLE(char *out, size_t size, double value) {
  crt::FormatGeneral(value, out, size);
}

std::optional<DWORD> ScanDWORD(const char *text) {
  std::optional<crt::DecimalInteger> n = crt::ScanDecimalInteger(text);
  if (!n)
    return std::nullopt;
  if (n->magnitude > UINT32_MAX)
    return UINT32_MAX;
  DWORD m = DWORD(n->magnitude);
  return n->negative ? DWORD(0u - m) : m;
}

std::optional<LONG> ScanLONG(const char *text) {
  std::optional<crt::DecimalInteger> n = crt::ScanDecimalInteger(text);
  if (!n)
    return std::nullopt;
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
