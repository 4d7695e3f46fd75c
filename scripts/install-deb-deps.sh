#!/usr/bin/env bash
# Installs the Debian 12 packages that `make deb` needs: the packaging tools and the package's
# Build-Depends, read from debian/control. Prints nothing when everything is already there.
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The Build-Depends field's package names, without versions; debhelper provides
# debhelper-compat.
mapfile -t build_depends < <(
  sed -n '/^Build-Depends:/,/^[^ ]/{s/^Build-Depends://;/^[^ ]/d;p}' "$source_dir/debian/control" |
    tr ',' '\n' | sed -E 's/\(.*\)//; s/^[[:space:]]+//; s/[[:space:]]+$//' | grep -v '^$' |
    sed 's/^debhelper-compat$/debhelper/')

PACKAGES=(build-essential dpkg-dev debhelper fakeroot lintian git "${build_depends[@]}")

# shellcheck source=scripts/ensure-packages.sh
source "$source_dir/scripts/ensure-packages.sh"
ensure_packages install-deb-deps "${PACKAGES[@]}"
