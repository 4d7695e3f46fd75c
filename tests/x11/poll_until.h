// Waiting for what another process or the X server will do: polling a condition.
#pragma once

#include <functional>

namespace x11test {

// Checks the condition every pollMs until it holds or timeoutMs pass; whether it came to hold.
bool PollUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs);

} // namespace x11test
