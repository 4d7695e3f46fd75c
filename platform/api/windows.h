// The whole Windows-style API in one include, as the program sees it.
#pragma once

#include "../profile/profile.h"
#include "commdlg.h"
#include "dialogs.h"
#include "menus.h"
#include "resources.h"
#include "winapi.h"
#include "winconst.h"
#include "windef.h"
