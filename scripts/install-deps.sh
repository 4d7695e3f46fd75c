#!/usr/bin/env bash
# Installs the Debian 12 packages Ravelon needs to build, test and run.
# Prints nothing when everything is already there.
set -euo pipefail

# The one list of packages. Recommends stay off; Qt's xcb and offscreen platform plugins
# ship in libqt6gui6 and the rest in qt6-qpa-plugins, both hard dependencies of qt6-base-dev.
PACKAGES=(
  build-essential cmake pkg-config g++ make git
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-xfixes0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev
  clang-format clang libclang-rt-14-dev
  xvfb xauth x11-utils x11-apps xdotool openbox fonts-dejavu-core imagemagick
  weston qt6-wayland
  xscreensaver xscreensaver-data passwd util-linux
  desktop-file-utils man-db groff-base libxml2-utils
)

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "install-deps: dpkg-query not found; this script expects Debian 12." >&2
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
  echo "install-deps: missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
if ! apt-get update; then
  echo "install-deps: ERROR: apt-get update failed" >&2
  exit 1
fi
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
  echo "install-deps: ERROR: apt-get install failed for: ${missing[*]}" >&2
  exit 1
fi

mapfile -t still_missing < <(missing_packages)
if ((${#still_missing[@]} != 0)); then
  echo "install-deps: ERROR: still not installed: ${still_missing[*]}" >&2
  exit 1
fi
