#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows build (make windows) needs beyond the Linux
# build's: the MinGW-w64 cross compilers for x86_64 and i686 (the POSIX thread model's, which the
# toolchain files choose), their binutils with windres, Wine to run the result with the
# fonts that its dialogs' labels need, and GoogleTest's sources, from which the Windows
# build compiles its profile tests.
# Prints nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686 g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine64 fonts-wine
  googletest
)

# shellcheck source=scripts/ensure-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/ensure-packages.sh"
ensure_packages install-windows-deps "${PACKAGES[@]}"
