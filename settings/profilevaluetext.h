// The value texts of the profile's four numeric types, as the C conversions "%lu", "%ld", "%f"
// and "%lg" give and scan them for 32-bit DWORD and LONG, always in the "C" locale.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/api/windows.h"

namespace wzvalue {

// Formatting into a buffer of `size` characters, always terminated.
void FormatDWORD(char *out, size_t size, DWORD value);
void FormatLONG(char *out, size_t size, LONG value);
void FormatFLOAT(char *out, size_t size, float value);
void FormatDOUBLE(char *out, size_t size, double value);

// Scanning: white space skipped, then the longest prefix that forms a decimal number of the
// type, as the numeric dialogs read it too (no hexadecimal, infinity or NaN texts); the rest is
// ignored. Nothing when no number starts the text. Numbers beyond the type's range give its
// nearest bound. A negative DWORD text wraps modulo 2^32 as the unsigned conversion
// does (-1 gives 4294967295) while its magnitude fits 32 bits, and saturates beyond.
std::optional<DWORD> ScanDWORD(const char *text);
std::optional<LONG> ScanLONG(const char *text);
std::optional<float> ScanFLOAT(const char *text);
std::optional<double> ScanDOUBLE(const char *text);

} // namespace wzvalue
