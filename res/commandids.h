// Command identifiers of the main window's menu, and the internal step command.
#pragma once

// The main window's menu, caption (a string) and icon share one identifier.
enum : unsigned { IDR_MAINFRAME = 128 };

// String 1 of a screen saver names it in Windows' Screen Saver Settings list.
enum : unsigned { IDS_DESCRIPTION = 1 };

enum : unsigned {
  ID_FILE_LOAD = 51697,
  ID_FILE_SAVE = 51696,
  ID_EXIT = 51684,
  ID_NEW = 51690,
  ID_STOP = 51691,
  ID_DELAY = 51693,
  ID_TRAILS = 51701,
  ID_BORDER = 12345,
  ID_FANS_LEFT = 51687,
  ID_FANS_RIGHT = 51688,
  ID_FANS_LEFT_RANGE = 51699,
  ID_FANS_RIGHT_RANGE = 51698,
  ID_BALLS = 51682,
  ID_COLOUR = 51685,
  ID_GRAVITY = 51689,
  ID_AUTO = 51695,
  ID_DEFAULTS = 51694,
  ID_ABOUT = 51686,
  ID_MOVE_OBJ = 1234, // posted by every paint
};
