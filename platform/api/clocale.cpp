/*
 * Creates one "C" locale on first use and shares it.
 */
#include "platform/api/clocale.h"

namespace crt {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

} // namespace crt
