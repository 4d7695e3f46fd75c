#!/usr/bin/env bash
# Installs the Debian 12 packages that the Windows build (make windows) needs beyond the Linux
# build's: the MinGW-w64 cross compilers for x86_64 and i686 (the POSIX thread model's, which the
# toolchain files choose), their binutils with windres, Wine to run the result with the
# fonts that its dialogs' labels need, GoogleTest's sources, from which the Windows build
# compiles its profile tests, NSIS for the installer (make windows-installer), and Wine's
# 32-bit half, which runs that installer (a 32-bit program, so that it runs on 32-bit Windows
# too) in the tests' 64-bit Wine as WOW64 runs it on 64-bit Windows.
# Prints nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  g++-mingw-w64-i686 g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine64 fonts-wine wine32:i386
  googletest
  nsis
)

# wine32 is an i386 package: Debian installs it beside the amd64 ones once i386 is enabled
# (ensure_packages then updates the package lists, since wine32 is missing).
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  if [[ "$(id -u)" -ne 0 ]]; then
    echo "install-windows-deps: i386 packages are not enabled; enable them with:" >&2
    echo "  sudo dpkg --add-architecture i386" >&2
    exit 1
  fi
  echo "install-windows-deps: enabling i386 packages for wine32"
  dpkg --add-architecture i386
fi

# shellcheck source=scripts/ensure-packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/ensure-packages.sh"
ensure_packages install-windows-deps "${PACKAGES[@]}"
