// Creating the Qt backend, which owns the program's one QApplication.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

// Returns null, with one line for the user in *error, when no display can be opened; Qt is
// never left to abort the process over it. Qt is given the program's name and nothing else of
// its command line: the platform and display come from the environment.
std::unique_ptr<backend::Backend> CreateQtBackend(const char *programName, std::string *error);
