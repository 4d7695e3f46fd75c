// The class library in one include, as the program sees it.
#pragma once

#include "platform/api/windows.h"
#include "platform/classlib/cdc.h"
#include "platform/classlib/cdialog.h"
#include "platform/classlib/cfiledialog.h"
#include "platform/classlib/cframewnd.h"
#include "platform/classlib/cmenu.h"
#include "platform/classlib/cobject.h"
#include "platform/classlib/cstring.h"
#include "platform/classlib/cwinapp.h"
#include "platform/classlib/cwnd.h"
