// The whole Windows API as the program sees it in the Windows build: the system's, with our
// own profile functions in place of kernel32's (windef.h says how).
#pragma once

#include "windef.h"

// After the types it is declared with.
#include "../../../../profile/profile.h"
