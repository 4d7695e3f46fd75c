// The text of --help.
#pragma once

#include <string_view>

namespace saver {

extern const std::string_view kUsage;

} // namespace saver
