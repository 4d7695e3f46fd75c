#!/usr/bin/env bash
# The Debian package as Debian's build daemons build it: from the source package that make deb
# made (in DEB_DIR), in a clean root of the package's release (~deb12: Debian 12, ~deb13:
# Debian 13) that has build-essential and the Build-Depends alone. The package must be the one
# make deb made, byte for byte. Then it is installed with apt into a minimal root of the same
# release, where `ravelon /s` must draw the room on an Xvfb. Needs root.
#
# Usage: deb_build.sh DEB_DIR
set -euo pipefail

debs=$(cd "${1:?usage: deb_build.sh DEB_DIR}" && pwd)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/roots/lib.sh
source "$here/lib.sh"

dsc=$(find "$debs" -maxdepth 1 -name 'ravelon_*.dsc' | head -n 1)
deb=$(find "$debs" -maxdepth 1 -name 'ravelon_*.deb' | head -n 1)
if [[ -z "$dsc" || -z "$deb" ]]; then
  echo "deb_build: no source package or package in $debs (run make deb)" >&2
  exit 1
fi
case "$dsc" in
*~deb12.dsc) suite=bookworm ;;
*~deb13.dsc) suite=trixie ;;
*)
  echo "deb_build: $(basename "$dsc") is for no release this knows" >&2
  exit 1
  ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/ravelon-root-XXXXXX")
trap 'rm -rf "$work"' EXIT

# --- The build: the source package's Build-Depends, read by apt from the .dsc, and nothing else.
start=$SECONDS
root_make "$suite" "$work/build" build-essential
mkdir "$work/build/build"
cp "$dsc" "$work/build/build/"
sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$dsc" | awk '{print $3}' |
  while read -r file; do cp "$debs/$file" "$work/build/build/"; done
root_run "$work/build" bash -c '
  set -e
  cd /build
  apt-get -qq update
  DEBIAN_FRONTEND=noninteractive apt-get -qq -y --no-install-recommends build-dep ./*.dsc >/dev/null
  dpkg-source -x ./*.dsc src >/dev/null
  cd src
  dpkg-buildpackage -us -uc -b >/build/build.log 2>&1 || { tail -n 40 /build/build.log; exit 1; }'
built="$work/build/build/$(basename "$deb")"
# The package's files with their modes and links, and the fields that say what it needs.
holds() {
  dpkg-deb -c "$1" | awk '{print $1, $6, $7, $8}'
  dpkg-deb -f "$1" Package Version Architecture Depends Recommends Suggests
}
# The versions of the build's tools, from a .buildinfo.
tools() {
  sed -n '/^Installed-Build-Depends:/,/^[^ ]/{/^ /p}' "$1" | sed 's/,$//'
}
if ! cmp -s "$built" "$deb"; then
  # Where make deb's machine had other versions of the tools (updates the point release has
  # not), the binaries may differ; what the package holds and needs may not.
  host_tools=$(tools "${deb%.deb}.buildinfo")
  root_tools=$(tools "${built%.deb}.buildinfo")
  if [[ "$host_tools" == "$root_tools" ]] || ! diff <(holds "$deb") <(holds "$built") >/dev/null; then
    echo "FAIL: the package built from Build-Depends alone differs from make deb's:" >&2
    diff <(holds "$deb") <(holds "$built") >&2 || true
    exit 1
  fi
  changed=$(comm -3 <(echo "$host_tools" | sort) <(echo "$root_tools" | sort) |
    sed -E 's/^[[:space:]]+//; s/ \(.*//' | sort -u)
  echo "clean root ($suite): make deb's machine had other versions of $(echo "$changed" | wc -l)" \
    "of the build's packages ($(echo "$changed" | head -n 6 | paste -sd ' ') ...):"
  echo "  the binaries differ, but the package holds the same files and needs the same packages"
fi
echo "clean root ($suite): the package from Build-Depends alone matches make deb's" \
  "($((SECONDS - start)) s)"

# --- The install: a minimal root, the package with apt, the saver on an X server there.
start=$SECONDS
root_make "$suite" "$work/install" xvfb x11-apps python3
cp "$deb" "$work/install/tmp.deb"
cp "$here/room_on_screen.py" "$work/install/room_on_screen.py"
root_run "$work/install" bash -c '
  set -e
  mv /tmp.deb /root/ravelon.deb
  apt-get -qq update
  DEBIAN_FRONTEND=noninteractive apt-get -qq -y install /root/ravelon.deb >/dev/null
  exec 3>/tmp/display
  Xvfb -displayfd 3 -nolisten tcp -screen 0 800x600x24 2>/dev/null &
  exec 3>&-
  for _ in $(seq 100); do [[ -s /tmp/display ]] && break; sleep 0.1; done
  export DISPLAY=":$(cat /tmp/display)" HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/run
  mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
  /usr/bin/ravelon /s 2>/tmp/saver.err &
  saver=$!
  for _ in $(seq 100); do
    if xwd -root -silent | python3 /room_on_screen.py >/tmp/room 2>&1; then
      cat /tmp/room
      kill -TERM "$saver"
      wait "$saver" || true
      exit 0
    fi
    kill -0 "$saver" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: ravelon /s drew no room:" >&2
  cat /tmp/room /tmp/saver.err >&2
  exit 1'
echo "clean root ($suite): the installed package drew the room ($((SECONDS - start)) s)"
