/*
 * Splits the bytes of a settings file into keys and values, strictly enough that any departure
 * from the layout gives nullopt.
 */
#include "tests/x11/settings_file.h"
#include "tests/support/default_settings.h"

namespace x11test {

const char *const kDefaultFile = kDefaultSettingsFile;

std::optional<std::map<std::string, std::string>> ParseSettings(const std::string &bytes) {
  const std::string header = "[CurrentSettings]\r\n";
  if (bytes.compare(0, header.size(), header) != 0)
    return std::nullopt;
  std::map<std::string, std::string> values;
  size_t at = header.size();
  while (at < bytes.size()) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos)
      return std::nullopt;
    const std::string line = bytes.substr(at, end - at);
    const size_t equals = line.find('=');
    // The first '=' splits the line, so a value may be empty or hold more of them, but a key may
    // not be empty. emplace reports false for a repeated key.
    if (equals == std::string::npos || equals == 0 || line.find('\n') != std::string::npos ||
        !values.emplace(line.substr(0, equals), line.substr(equals + 1)).second)
      return std::nullopt;
    at = end + 2;
  }
  return values;
}

} // namespace x11test
