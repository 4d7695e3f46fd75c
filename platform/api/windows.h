// The whole Windows-style API in one include, as the program sees it.
#pragma once

#include "platform/api/commdlg.h"
#include "platform/api/dialogs.h"
#include "platform/api/menus.h"
#include "platform/api/resources.h"
#include "platform/api/winapi.h"
#include "platform/api/winconst.h"
#include "platform/api/windef.h"
#include "platform/profile/profile.h"
