#include "settings/wzvaluetext.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/api/clocale.h"

namespace wzvalue {

namespace {

struct Integer {
  bool negative = false;
  uint64_t magnitude = 0; // saturates just above the 32-bit range
};

// An optional sign and at least one decimal digit, after white space.
std::optional<Integer> ScanInteger(const char *text) {
  if (!text)
    return std::nullopt;
  while (crt::IsSpace(*text))
    ++text;
  Integer n;
  if (*text == '+' || *text == '-')
    n.negative = *text++ == '-';
  if (*text < '0' || *text > '9')
    return std::nullopt;
  constexpr uint64_t kCap = uint64_t(1) << 33;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (n.magnitude < kCap)
      n.magnitude = n.magnitude * 10 + uint64_t(*text - '0');
  return n;
}

} // namespace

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
  std::optional<Integer> n = ScanInteger(text);
  if (!n)
    return std::nullopt;
  if (n->magnitude > UINT32_MAX)
    return UINT32_MAX;
  DWORD m = DWORD(n->magnitude);
  return n->negative ? DWORD(0u - m) : m;
}

std::optional<LONG> ScanLONG(const char *text) {
  std::optional<Integer> n = ScanInteger(text);
  if (!n)
    return std::nullopt;
  if (n->negative)
    return n->magnitude >= uint64_t(1) << 31 ? INT32_MIN : -LONG(n->magnitude);
  return n->magnitude > INT32_MAX ? INT32_MAX : LONG(n->magnitude);
}

std::optional<float> ScanFLOAT(const char *text) {
  if (!text || !crt::CLocale())
    return std::nullopt;
  char *end = nullptr;
  float value = strtof_l(text, &end, crt::CLocale());
  if (end == text)
    return std::nullopt;
  return value;
}

std::optional<double> ScanDOUBLE(const char *text) {
  if (!text || !crt::CLocale())
    return std::nullopt;
  char *end = nullptr;
  double value = strtod_l(text, &end, crt::CLocale());
  if (end == text)
    return std::nullopt;
  return value;
}

} // namespace wzvalue
