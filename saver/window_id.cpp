#include "saver/window_id.h"

#include <charconv>
#include <system_error>

namespace saver {

std::optional<uint32_t> ParseWindowId(std::string_view text) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // For an unsigned type from_chars takes no sign, no blank and no prefix, and reports overflow.
  uint32_t id = 0;
  const char *end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, id, base);
  if (error != std::errc() || stop != end || id == 0)
    return std::nullopt;
  return id;
}

} // namespace saver
