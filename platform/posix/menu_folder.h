// The folder the application works in when the desktop menu starts it.
#pragma once

#include <string>

namespace platform {

// The variable that the desktop entry sets (to 1) for a start from the menu.
inline constexpr char kFromMenuVariable[] = "RAVELON_FROM_MENU";

// A start from the menu would otherwise work in the home folder and leave its settings file
// there: when the variable says so, the working directory becomes $XDG_DATA_HOME/ravelon (or
// ~/.local/share/ravelon), made when missing with mode 0700. The variable is removed either
// way, so that nothing the program starts inherits it. Returns what went wrong, or the empty
// text; on failure the working directory stays as it was.
std::string EnterMenuFolder();

} // namespace platform
