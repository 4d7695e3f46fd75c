#include "platform/api/resources.h"

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<UINT, std::string> &Strings() {
  static std::map<UINT, std::string> strings;
  return strings;
}

} // namespace

namespace platform {

void RegisterStringResource(UINT id, const char *text) {
  Strings()[id] = text ? text : "";
}

} // namespace platform

int LoadStringA(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  auto it = Strings().find(uID);
  if (it == Strings().end() || !lpBuffer || cchBufferMax <= 0)
    return 0;
  size_t n = std::min(it->second.size(), size_t(cchBufferMax - 1));
  std::memcpy(lpBuffer, it->second.data(), n);
  lpBuffer[n] = '\0';
  return int(n);
}
