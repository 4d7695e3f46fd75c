#include "menu_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/profile/files_posix.h"

namespace platform {

std::string EnterMenuFolder() {
  const char *value = std::getenv(kFromMenuVariable);
  const bool fromMenu = value && std::strcmp(value, "1") == 0;
  ::unsetenv(kFromMenuVariable);
  if (!fromMenu)
    return "";
  const std::string data = files::UserFolder("XDG_DATA_HOME", ".local/share");
  if (data.empty())
    return "no home folder to keep the settings in";
  const std::string folder = (data == "/" ? "" : data) + "/ravelon";
  if (!files::MakePrivateFolders(folder))
    return "cannot make " + folder + ": " + std::strerror(errno);
  if (::chdir(folder.c_str()) != 0)
    return "cannot work in " + folder + ": " + std::strerror(errno);
  return "";
}

} // namespace platform
