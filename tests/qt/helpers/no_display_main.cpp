// Starts the Qt backend the way the program does and reports how that went: the tests run it
// where no display can be opened, where Qt itself would abort.
#include <cstdio>
#include <string>

#include "platform/backend/qt/qt_backend.h"

int main(int argc, char **argv) {
  std::string error;
  const std::unique_ptr<backend::Backend> backend =
      CreateQtBackend(argc > 0 ? argv[0] : nullptr, &error);
  if (!backend) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}
