#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows build (make windows) needs beyond the Linux
# build's: the MinGW-w64 cross compilers for x86_64 and i686 (the POSIX thread model's, which the
# toolchain files choose), their binutils with windres, and Wine to run the result.
# Prints nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686 g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine64
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-windows-deps: dpkg-query not found; this script expects Debian 12." >&2
  exit 1
fi

missing_packages() {
  local pkg
  for pkg in "${PACKAGES[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]]; then
      echo "$pkg"
    fi
  done
}

mapfile -t missing < <(missing_packages)
if ((${#missing[@]} == 0)); then
  exit 0
fi
if [[ "$(id -u)" -ne 0 ]]; then
  echo "install-windows-deps: missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "install-windows-deps: installing ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
mapfile -t still_missing < <(missing_packages)
if ((${#still_missing[@]} != 0)); then
  echo "install-windows-deps: ERROR: still not installed: ${still_missing[*]}" >&2
  exit 1
fi
