#!/usr/bin/env bash
# Installs the Debian package that `make deb` made with apt on this system, checks what it put
# there, runs the installed program and the wrapper under the screen-saver hosts from the
# package's paths (the X11 tests of BUILD_DIR, pointed at /usr), then purges the package and
# checks that nothing it installed is left. The system is left as it was, on failure too: the
# package is purged whatever happened, and the test refuses to run where Ravelon is installed
# already. It needs root (CI runs it so); tests/install checks a prefix install apart from it.
#
# Usage: package_test.sh BUILD_DIR DEB_DIR
set -uo pipefail

build=$(cd "${1:?usage: package_test.sh BUILD_DIR DEB_DIR}" && pwd)
debs=$(cd "${2:?usage: package_test.sh BUILD_DIR DEB_DIR}" && pwd)
package=ravelon

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if [[ "$(id -u)" -ne 0 ]]; then
  echo "package test: installing a package needs root" >&2
  exit 1
fi
mapfile -t found < <(find "$debs" -maxdepth 1 -name "${package}_*.deb")
if ((${#found[@]} != 1)); then
  echo "package test: expected one ${package}_*.deb in $debs, found ${#found[@]} (run make deb)" >&2
  exit 1
fi
deb=${found[0]}
dbgsym=$(find "$debs" -maxdepth 1 -name "${package}-dbgsym_*.deb" | head -n 1)
if [[ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != "not-installed" &&
  -n "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" ]]; then
  echo "package test: $package is installed on this system already; it would be removed" >&2
  exit 1
fi

# The package's files and links (not its folders), as paths on the system.
mapfile -t listed < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's#^\./#/#; s#/$##' | grep -v '^/\?$')
mapfile -t entries < <(dpkg-deb --fsys-tarfile "$deb" | tar -tv | awk '$1 !~ /^d/ {print $6}' |
  sed 's#^\./#/#')

installed=0
purge() {
  if ((installed)); then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >/dev/null 2>&1 ||
      dpkg --purge "$package" >/dev/null 2>&1
  fi
}

# --- Before installing: the programs are stripped, their debug information is in -dbgsym.
unpacked=$(mktemp -d)
trap 'purge; rm -rf "$unpacked"' EXIT
# Ended by a signal, the script still exits, and so purges.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
dpkg-deb -x "$deb" "$unpacked/package"
[[ -n "$dbgsym" ]] && dpkg-deb -x "$dbgsym" "$unpacked/dbgsym" || fail "no ${package}-dbgsym package"
for program in /usr/bin/ravelon /usr/libexec/xscreensaver/ravelon-saver; do
  file="$unpacked/package$program"
  [[ -f "$file" ]] || { fail "the package holds no $program"; continue; }
  if readelf -S --wide "$file" | grep -qE '\.debug_|\.symtab'; then
    fail "$program is not stripped"
  fi
  build_id=$(readelf -n "$file" | sed -n 's/^ *Build ID: //p')
  debug="$unpacked/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
  [[ -n "$build_id" && -f "$debug" ]] && readelf -S --wide "$debug" 2>/dev/null | grep -q '\.debug_info' ||
    fail "the -dbgsym package has no debug information for $program (build id '$build_id')"
done

# --- Installed with apt, as the README tells a user. Purged from here on whatever happens: an
# install that failed or was interrupted half-way may have left the package unpacked, and it was
# not installed before.
installed=1
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb"; then
  fail "apt-get install $deb failed"
  exit 1
fi

mapfile -t registered < <(dpkg-query -L "$package" | grep -v '^/\.$')
[[ "$(printf '%s\n' "${registered[@]}" | sort)" == "$(printf '%s\n' "${listed[@]}" | sort)" ]] ||
  fail "dpkg's list of the installed files is not the package's: $(diff <(printf '%s\n' "${registered[@]}" | sort) <(printf '%s\n' "${listed[@]}" | sort))"
for path in "${entries[@]}"; do
  [[ -e "$path" ]] || fail "installed, yet missing: $path"
done

# The manual pages in section 6, the desktop entries valid, XScreenSaver's description found
# under the name of the program that its programs line runs.
[[ "$(man -w 6 ravelon 2>/dev/null)" == /usr/share/man/man6/ravelon.6.gz ]] ||
  fail "man -w 6 ravelon does not find /usr/share/man/man6/ravelon.6.gz"
MANWIDTH=80 man 6 ravelon-saver 2>/dev/null | grep -q '^NAME' || fail "man 6 ravelon-saver shows no page"
for entry in /usr/share/applications/org.ravelon.Ravelon.desktop \
  /usr/share/applications/org.ravelon.Ravelon.Settings.desktop \
  /usr/share/applications/screensavers/ravelon.desktop; do
  if ! report=$(desktop-file-validate "$entry" 2>&1) || grep -qiE 'error|warning' <<<"$report"; then
    fail "desktop-file-validate rejects $entry: $report"
  fi
done
grep -qx 'Exec=/usr/libexec/xscreensaver/ravelon-saver --root' \
  /usr/share/applications/screensavers/ravelon.desktop ||
  fail "screensavers/ravelon.desktop does not run /usr/libexec/xscreensaver/ravelon-saver"
description=/usr/share/xscreensaver/config/ravelon-saver.xml
[[ "$(xmllint --xpath 'string(/screensaver/@name)' "$description" 2>/dev/null)" == ravelon-saver ]] ||
  fail "$description does not describe ravelon-saver"
grep -q '/usr/libexec/xscreensaver/ravelon-saver' /usr/share/doc/$package/README.Debian ||
  fail "README.Debian does not give the programs line for /usr/libexec/xscreensaver/ravelon-saver"

# --- The installed program on an X server, and the wrapper under XScreenSaver and MATE's
# screen saver, from /usr. Every one of these tests must run here: a skip is a failure.
tests='InstalledProgramOnX.*:Hosts/SaverHostOnX.*:Hosts/SaverHostOnTwoScreens.*'
if ! output=$(RAVELON_INSTALLED_PREFIX=/usr timeout 300 "$build/tests/ravelon_x11_tests" \
  --gtest_filter="$tests" 2>&1); then
  echo "$output" >&2
  fail "the X11 tests of the installed package failed"
elif grep -q '^\[  SKIPPED \]' <<<"$output"; then
  echo "$output" >&2
  fail "some X11 tests of the installed package did not run"
else
  grep -E '^\[ +(OK|PASSED) +\]' <<<"$output"
fi

# --- Purged: nothing of the package is left, and dpkg knows it no more.
if ! DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package"; then
  fail "apt-get purge $package failed"
else
  installed=0
fi
for path in "${entries[@]}"; do
  [[ ! -e "$path" && ! -L "$path" ]] || fail "left behind after the purge: $path"
done
# A folder stays only while another package owns it.
for path in "${listed[@]}"; do
  if [[ -d "$path" && ! -L "$path" ]] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
    fail "folder left behind after the purge: $path"
  fi
done
status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)
[[ -z "$status" || "$status" == not-installed ]] || fail "dpkg still has $package as '$status'"

if ((failures > 0)); then
  echo "package test: $failures problem(s) with $(basename "$deb")" >&2
  exit 1
fi
echo "package test: $(basename "$deb") installed, ran under XScreenSaver and MATE, purged cleanly"
