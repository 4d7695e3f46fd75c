#!/usr/bin/env bash
# Installs the Debian packages Ravelon needs to build, test and run, on Debian 12 or 13 (the
# names are the same on both); elsewhere it names them and stops.
# Prints nothing when everything is already there.
set -euo pipefail

# The one list of packages. Recommends stay off; Qt's xcb and offscreen platform plugins
# ship in libqt6gui6 and the rest in qt6-qpa-plugins, both hard dependencies of qt6-base-dev.
PACKAGES=(
  build-essential cmake pkg-config g++ make git
  qt6-base-dev libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-xfixes0-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev
  clang-format clang libclang-rt-dev
  xvfb xauth x11-utils x11-apps xdotool openbox fonts-dejavu-core imagemagick
  weston qt6-wayland
  libwayland-dev libwayland-bin
  sway grim wtype swayidle
  xscreensaver xscreensaver-data mate-screensaver dbus-daemon passwd util-linux
  desktop-file-utils man-db groff-base libxml2-utils locales
  python3
)

# shellcheck source=scripts/ensure-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/ensure-packages.sh"
ensure_packages install-deps "${PACKAGES[@]}"

# The number texts are tested under a locale with a decimal comma; Debian's locales package
# ships its sources but generates none of them until asked.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if [[ "$(id -u)" -eq 0 ]]; then
    localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
  else
    echo "install-deps: no de_DE.UTF-8 locale; the decimal-comma tests will skip." >&2
    echo "Make it as root with: su -c 'localedef -i de_DE -c -f UTF-8 de_DE.UTF-8'" >&2
  fi
fi

# Installed together, the X fonts' packages rewrite their folders' indexes after fontconfig has
# made its system cache of them; fontconfig then finds that cache stale and every program run by
# another user writes a cache of its own under ~/.cache, slowly, at each start with a new HOME.
# The system cache made again (quick when it is up to date) keeps those starts clean.
if [[ "$(id -u)" -eq 0 ]] && command -v fc-cache >/dev/null 2>&1; then
  fc-cache -s >/dev/null 2>&1 || echo "install-deps: fc-cache -s failed; fonts may start slowly" >&2
fi
