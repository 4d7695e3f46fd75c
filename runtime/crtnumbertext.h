// The number texts of settings files and dialogs, always those of the "C" locale: the program
// may run under a locale with a decimal comma (Qt adopts the user's), on Linux and on Windows,
// and the texts must not change with it. Built on <charconv>, which knows no locale.
//
// The one form of a number that the program reads: white space, an optional sign, then decimal
// digits. Real numbers may have a decimal point and an exponent. Hexadecimal forms and the
// words for infinity and NaN that the C library also takes are not numbers here: a value that
// cannot be written back as a number is never read as one.
#pragma once

#include <cstddef>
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

// Formatting as snprintf does: as much of the text as fits `size` characters is written and
// terminated, and the whole text's length is returned.
size_t FormatInteger(long long value, char *out, size_t size); // "%lld"
size_t FormatFixed(double value, char *out, size_t size);      // "%f": six decimals
size_t FormatGeneral(double value, char *out, size_t size);    // "%g": six digits
size_t FormatShortest(float value, char *out, size_t size);    // reads back as the same

} // namespace crt
