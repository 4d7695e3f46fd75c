// LeakSanitizer looks for leaks when the process exits; one that ends by a signal (re-raised
// after a save, as its sender expects) never gets there. In a build with the sanitizer this
// looks now, reporting what nothing points to any more; elsewhere it does nothing.
#pragma once

void CheckLeaksBeforeSignalEnd();
