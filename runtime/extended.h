// The simulation's extended precision. Its formulas run in this type and every stored field is
// rounded to float, so the same generator values give the same balls only where it carries the
// 64-bit mantissa of the x87 format (GCC and MinGW-w64 on x86 and x86-64).
#pragma once

#include <limits>

namespace crt {

using Ext = long double;

static_assert(std::numeric_limits<Ext>::digits == 64,
              "long double must have a 64-bit mantissa: with a 53-bit one (as under MSVC) the "
              "simulation computes other balls, so the program cannot be built");

} // namespace crt
