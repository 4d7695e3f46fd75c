#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows build's tests under Wine need beyond the
# Linux build's (scripts/install-deps.sh): Wine (64-bit), the MinGW-w64 compiler for the preview
# host, and the X server and input tools the tests drive it with.
# Prints nothing when everything is already there.
set -euo pipefail

PACKAGES=(wine wine64 g++-mingw-w64-x86-64 xvfb xdotool x11-utils)

missing_packages() {
  local pkg
  for pkg in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]]; then
      echo "$pkg"
    fi
  done
}

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-wine-test-deps: dpkg-query not found; this script expects Debian 12." >&2
  exit 1
fi
mapfile -t missing < <(missing_packages)
if ((${#missing[@]} == 0)); then
  exit 0
fi
if [[ "$(id -u)" -ne 0 ]]; then
  echo "install-wine-test-deps: missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "install-wine-test-deps: installing ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
mapfile -t still_missing < <(missing_packages)
if ((${#still_missing[@]} != 0)); then
  echo "install-wine-test-deps: ERROR: still not installed: ${still_missing[*]}" >&2
  exit 1
fi
