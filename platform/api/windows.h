// The whole Windows-style API in one include, as the program sees it.
#pragma once

#include "commdlg.h"
#include "dialogs.h"
#include "menus.h"
#include "resources.h"
#include "winapi.h"
#include "winconst.h"
#include "windef.h"

// The profile functions, ours on every system; their header takes its types from this one, so
// it comes after them.
#include "../profile/profile.h"
