#include "runtime/crtnumbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace crt {
namespace {

// White space as the standard conversions skip it.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

const char *SkipDigits(const char *p) {
  while (IsDigit(*p))
    ++p;
  return p;
}

// A real number that starts a text after white space, its sign apart: from_chars takes no
// plus sign. `order` is the count of digits before the point once leading zeros are gone, or
// less than one by the zeros after the point, plus the exponent: above 0 the magnitude is at
// least 1. It tells an overflow from an underflow, which from_chars reports alike.
struct RealNumber {
  bool negative = false;
  const char *begin = nullptr;
  const char *end = nullptr;
  long long order = 0;
};

std::optional<RealNumber> FindRealNumber(const char *text) {
  if (!text)
    return std::nullopt;
  while (IsSpace(*text))
    ++text;
  RealNumber n;
  if (*text == '+' || *text == '-')
    n.negative = *text++ == '-';
  n.begin = text;
  const char *p = text;
  while (*p == '0')
    ++p;
  const char *significant = p;
  p = SkipDigits(p);
  bool anyDigit = p != text;
  n.order = p - significant;
  if (*p == '.') {
    const char *fraction = p + 1;
    const char *q = fraction;
    if (n.order == 0) {
      while (*q == '0')
        ++q;
      n.order = -(q - fraction);
    }
    p = SkipDigits(q);
    anyDigit = anyDigit || p != fraction;
  }
  if (!anyDigit)
    return std::nullopt;
  if (*p == 'e' || *p == 'E') {
    const char *q = p + 1;
    bool negativeExponent = false;
    if (*q == '+' || *q == '-')
      negativeExponent = *q++ == '-';
    if (IsDigit(*q)) {
      p = SkipDigits(q);
      // Any exponent beyond a billion decides alike, however many digits it has.
      long long exponent = 0;
      if (std::from_chars(q, p, exponent).ec != std::errc() || exponent > 1000000000)
        exponent = 1000000000;
      n.order += negativeExponent ? -exponent : exponent;
    }
  }
  n.end = p;
  return n;
}

// Rounded once to the type; beyond its range the largest finite value of the sign, below it
// zero of the sign, as the C library's conversions give (infinity then clamped).
template <typename T> std::optional<T> ScanReal(const char *text) {
  const std::optional<RealNumber> n = FindRealNumber(text);
  if (!n)
    return std::nullopt;
  T value = 0;
  const std::from_chars_result r = std::from_chars(n->begin, n->end, value);
  if (r.ec == std::errc::result_out_of_range)
    value = n->order > 0 ? std::numeric_limits<T>::max() : T(0);
  else if (r.ec != std::errc() || r.ptr != n->end)
    return std::nullopt; // the grammar above admits only what from_chars reads in full
  return n->negative ? -value : value;
}

// The whole text made in `buffer`, then as much as fits copied out, as snprintf does.
size_t CopyOut(const char *text, const char *textEnd, char *out, size_t size) {
  const size_t length = size_t(textEnd - text);
  if (size > 0) {
    const size_t n = std::min(length, size - 1);
    std::memcpy(out, text, n);
    out[n] = '\0';
  }
  return length;
}

// The longest text: "%f" of the largest double, sign, 309 digits, point and six decimals.
constexpr size_t kLongest = 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + 6;

template <typename... Format> size_t FormatInto(char *out, size_t size, Format... format) {
  char buffer[kLongest + 8];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, format...);
  return CopyOut(buffer, r.ec == std::errc() ? r.ptr : buffer, out, size);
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
  return ScanReal<float>(text);
}

std::optional<double> ScanDecimalDouble(const char *text) {
  return ScanReal<double>(text);
}

size_t FormatInteger(long long value, char *out, size_t size) {
  return FormatInto(out, size, value);
}

size_t FormatFixed(double value, char *out, size_t size) {
  return FormatInto(out, size, value, std::chars_format::fixed, 6);
}

size_t FormatGeneral(double value, char *out, size_t size) {
  return FormatInto(out, size, value, std::chars_format::general, 6);
}

size_t FormatShortest(float value, char *out, size_t size) {
  return FormatInto(out, size, value);
}

} // namespace crt
