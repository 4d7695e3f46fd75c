// The one form of a number that the program reads from a text, in a settings file and in a
// dialog alike: white space, an optional sign, then decimal digits. Real numbers may have a
// decimal point and an exponent. Hexadecimal forms and the words for infinity and NaN that
// the C library also takes are not numbers here: a value that cannot be written back as a
// number is never read as one. Always in the "C" locale.
#pragma once

#include <cstdint>
#include <optional>

namespace crt {

struct DecimalInteger {
  bool negative = false;
  uint64_t magnitude = 0; // UINT64_MAX for any magnitude beyond it
};

// White space, an optional sign and at least one decimal digit; the rest of the text is not
// looked at. Nothing when no digit follows.
std::optional<DecimalInteger> ScanDecimalInteger(const char *text);

// White space, an optional sign, digits with an optional point (a digit on at least one side
// of it), then an exponent if one follows in full; the rest is not looked at. Rounded once
// to the type; beyond its range the largest finite value of the sign. Nothing when no number
// starts the text.
std::optional<float> ScanDecimalFloat(const char *text);
std::optional<double> ScanDecimalDouble(const char *text);

} // namespace crt
