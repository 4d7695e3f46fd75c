#include "platform/api/decimaltext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/api/clocale.h"

namespace crt {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char *SkipDigits(const char *p) {
  while (IsDigit(*p))
    ++p;
  return p;
}

// The text of the real number that starts `text` after white space, sign included; empty
// when none does.
std::string RealNumberText(const char *text) {
  if (!text)
    return {};
  while (IsSpace(*text))
    ++text;
  const char *p = text;
  if (*p == '+' || *p == '-')
    ++p;
  const char *digits = p;
  p = SkipDigits(p);
  bool anyDigit = p != digits;
  if (*p == '.') {
    const char *fraction = p + 1;
    p = SkipDigits(fraction);
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit)
    return {};
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    if (*q == '+' || *q == '-')
      ++q;
    if (IsDigit(*q))
      p = SkipDigits(q);
  }
  return std::string(text, p);
}

// The C library rounds the checked text once and gives infinity beyond the range and the
// nearest subnormal or zero below it; the range then ends at the largest finite value.
template <typename T>
std::optional<T> ScanReal(const char *text, T (*convert)(const char *, char **, locale_t)) {
  const std::string number = RealNumberText(text);
  if (number.empty() || !CLocale())
    return std::nullopt;
  const T value = convert(number.c_str(), nullptr, CLocale());
  if (std::isinf(value))
    return std::copysign(std::numeric_limits<T>::max(), value);
  return value;
}

} // namespace

std::optional<DecimalInteger> ScanDecimalInteger(const char *text) {
  if (!text)
    return std::nullopt;
  while (IsSpace(*text))
    ++text;
  DecimalInteger n;
  if (*text == '+' || *text == '-')
    n.negative = *text++ == '-';
  const char *end = SkipDigits(text);
  if (end == text)
    return std::nullopt;
  if (std::from_chars(text, end, n.magnitude).ec == std::errc::result_out_of_range)
    n.magnitude = UINT64_MAX;
  return n;
}

std::optional<float> ScanDecimalFloat(const char *text) {
  return ScanReal<float>(text, strtof_l);
}

std::optional<double> ScanDecimalDouble(const char *text) {
  return ScanReal<double>(text, strtod_l);
}

} // namespace crt
