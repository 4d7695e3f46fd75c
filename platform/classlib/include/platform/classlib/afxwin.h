// The class library in one include, as the program sees it.
#pragma once

#include "cdc.h"
#include "cdialog.h"
#include "cfiledialog.h"
#include "cframewnd.h"
#include "cmenu.h"
#include "cobject.h"
#include "cstring.h"
#include "cwinapp.h"
#include "cwnd.h"
#include "platform/api/windows.h"
