// The whole Windows-style API in one include, as the program sees it.
#pragma once

#include "commdlg.h"
#include "dialogs.h"
#include "menus.h"
#include "platform/profile/profile.h" // ours on every system
#include "platform/wintypes/winconst.h"
#include "platform/wintypes/windef.h"
#include "resources.h"
#include "winapi.h"
