#include "leak_check.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
#define RAVELON_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define RAVELON_LEAK_CHECK 1
#endif
#endif

#if RAVELON_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void CheckLeaksBeforeSignalEnd() {
#if RAVELON_LEAK_CHECK
  // The report goes where LSAN_OPTIONS and ASAN_OPTIONS send it; the signal still ends the
  // process afterwards, as it would have without the check.
  __lsan_do_recoverable_leak_check();
#endif
}
