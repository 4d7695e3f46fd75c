// Creating the Qt backend, which owns the program's one QApplication.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

// Returns null, with one line for the user in *error, when no display can be opened; Qt is
// never left to abort the process over it. argc and argv must outlive the backend.
std::unique_ptr<backend::Backend> CreateQtBackend(int &argc, char **argv, std::string *error);
