#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks what a user's system would get: every file
# in place, desktop entries that desktop-file-validate accepts and that start installed
# programs, a manual page that man and groff read without a warning and that names every
# settings key the program reads, and an XScreenSaver description that its settings can find.
#
# Usage: install_test.sh BUILD_DIR
# Environment: BINDIR, LIBEXECDIR, DATADIR, MANDIR (GNUInstallDirs' relative folders), CMAKE
# (the cmake to install with) and VERSION (the project's), all set by the test's registration.
set -uo pipefail

build=${1:?usage: install_test.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmake=${CMAKE:-cmake}
: "${BINDIR:?}" "${LIBEXECDIR:?}" "${DATADIR:?}" "${MANDIR:?}" "${VERSION:?}"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

saver_name=ravelon-saver
icon_name=org.ravelon.Ravelon

# Every file the install must hold, relative to the prefix. Add a line for each new one.
expected=(
  "$BINDIR/ravelon"
  "$DATADIR/applications/org.ravelon.Ravelon.desktop"
  "$DATADIR/applications/org.ravelon.Ravelon.Settings.desktop"
  "$DATADIR/applications/screensavers/ravelon.desktop"
  "$MANDIR/man6/ravelon.6"
  "$MANDIR/man6/$saver_name.6"
  "$DATADIR/xscreensaver/config/ravelon.xml"
  "$DATADIR/xscreensaver/config/$saver_name.xml"
  "$LIBEXECDIR/xscreensaver/$saver_name"
  "$BINDIR/$saver_name"
)
for side in 16 32 48 64 128 256; do
  expected+=("$DATADIR/icons/hicolor/${side}x$side/apps/$icon_name.png")
done
# Programs among them, which must also be executable.
programs=("$BINDIR/ravelon" "$LIBEXECDIR/xscreensaver/$saver_name" "$BINDIR/$saver_name")

if ! install_log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
  echo "$install_log" >&2
  fail "cmake --install $build failed"
  exit 1
fi

for file in "${expected[@]}"; do
  [[ -f "$prefix/$file" && -s "$prefix/$file" ]] || fail "not installed (or empty): $file"
done
for file in "${programs[@]}"; do
  [[ -x "$prefix/$file" ]] || fail "not executable: $file"
done

# Each icon is a PNG of the size its folder names.
for side in 16 32 48 64 128 256; do
  icon="$prefix/$DATADIR/icons/hicolor/${side}x$side/apps/$icon_name.png"
  [[ -f "$icon" ]] || continue
  signature=$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')
  size=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$signature" == 89504e470d0a1a0a && "$size" == "${side}x$side" ]] ||
    fail "$icon_name.png in ${side}x$side is not a ${side}x$side PNG (got $size)"
done

# The wrapper's name in bin/ is the one in libexec/, where XScreenSaver's own hacks live.
[[ "$(readlink -f "$prefix/$BINDIR/$saver_name")" == \
  "$(readlink -f "$prefix/$LIBEXECDIR/xscreensaver/$saver_name")" ]] ||
  fail "$BINDIR/$saver_name is not the wrapper in $LIBEXECDIR/xscreensaver"

# --- Desktop entries: valid, and each starts a program of this install with our icon.
desktop_value() { sed -n "s/^$2=//p" "$1" | head -n 1; }
while read -r entry exec; do
  path="$prefix/$DATADIR/applications/$entry"
  [[ -f "$path" ]] || continue
  if ! report=$(desktop-file-validate "$path" 2>&1) || grep -qiE 'error|warning' <<<"$report"; then
    fail "desktop-file-validate rejects $entry: $report"
  fi
  actual=$(desktop_value "$path" Exec)
  [[ "$actual" == "$exec" ]] || fail "$entry: Exec is '$actual', expected '$exec'"
  # The program is the first word after env and its assignments.
  program=$(awk '{ for (i = 1; i <= NF; i++) if ($i != "env" && $i !~ /=/) { print $i; exit } }' \
    <<<"$actual")
  [[ -x "$prefix/$BINDIR/$program" ]] || fail "$entry: $program is not in $BINDIR"
  [[ "$(desktop_value "$path" Icon)" == "$icon_name" ]] || fail "$entry: Icon is not $icon_name"
done <<EOF
org.ravelon.Ravelon.desktop env RAVELON_FROM_MENU=1 ravelon
org.ravelon.Ravelon.Settings.desktop ravelon /c
EOF

# --- The screen savers' entry (MATE's screen saver and its kin): valid, and it starts the
# wrapper of this install by its full path, as those hosts run their hacks.
entry="$prefix/$DATADIR/applications/screensavers/ravelon.desktop"
if [[ -f "$entry" ]]; then
  if ! report=$(desktop-file-validate "$entry" 2>&1) || grep -qiE 'error|warning' <<<"$report"; then
    fail "desktop-file-validate rejects screensavers/ravelon.desktop: $report"
  fi
  wrapper="$prefix/$LIBEXECDIR/xscreensaver/$saver_name"
  while read -r key value; do
    actual=$(desktop_value "$entry" "$key")
    [[ "$actual" == "$value" ]] ||
      fail "screensavers/ravelon.desktop: $key is '$actual', expected '$value'"
  done <<EOF
Exec $wrapper --root
TryExec $wrapper
Categories Screensaver;
Type Application
EOF
fi

# --- Manual page: no warning from man or groff; the wrapper's name leads to the same page.
page="$prefix/$MANDIR/man6/ravelon.6"
if [[ -f "$page" ]]; then
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z "$warnings" ]] || fail "man warns about ravelon.6: $warnings"
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z "$warnings" ]] || fail "groff warns about ravelon.6: $warnings"
  text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
  # Every key of the table of settings, and every run-mode switch, is described.
  table="$source_dir/settings/settingstable.h"
  mapfile -t keys < <(grep -oE '^ *\{"[A-Za-z]+", *&CMainWindow::' "$table" |
    sed -E 's/^ *\{"([A-Za-z]+)".*/\1/')
  rows=$(grep -c '&CMainWindow::' "$table")
  ((${#keys[@]} > 0 && ${#keys[@]} == rows)) ||
    fail "found ${#keys[@]} settings keys in settingstable.h, in $rows rows"
  for key in "${keys[@]}"; do
    grep -qw -- "$key" <<<"$text" || fail "ravelon.6 does not describe the key $key"
  done
  for switch in /c /s /p /l /a; do
    grep -qE -- "^ +(.*, )?$switch( |,|$)" <<<"$text" ||
      fail "ravelon.6 has no paragraph for $switch"
  done
  for word in XSCREENSAVER_WINDOW XSECURELOCK_SAVER XDG_CONFIG_HOME .rvs "EXIT STATUS"; do
    grep -qF -- "$word" <<<"$text" || fail "ravelon.6 does not mention $word"
  done
  # The footer names the project's version, and the page is in section 6, beside the hacks.
  grep -qE -- "^Ravelon $VERSION +[0-9]{4}(-[0-9]{2}-[0-9]{2})? +RAVELON\(6\)$" <<<"$text" ||
    fail "ravelon.6's footer does not read 'Ravelon $VERSION ... RAVELON(6)': $(tail -n 1 <<<"$text")"
  saver_page=$(MANWIDTH=80 man --warnings -M "$prefix/$MANDIR" 6 "$saver_name" 2>&1)
  grep -q '^NAME' <<<"$saver_page" && grep -q "$saver_name" <<<"$saver_page" ||
    fail "man $saver_name does not show the page: $saver_page"
fi

# --- XScreenSaver description: well-formed, found under the wrapper's name, with a text.
config="$prefix/$DATADIR/xscreensaver/config"
[[ "$(readlink "$config/$saver_name.xml")" == ravelon.xml ]] ||
  fail "$saver_name.xml is not a link to ravelon.xml"
xml="$config/$saver_name.xml"
if [[ -f "$xml" ]]; then
  if ! report=$(xmllint --noout "$xml" 2>&1); then
    fail "$saver_name.xml is not well-formed: $report"
  else
    name=$(xmllint --xpath 'string(/screensaver/@name)' "$xml")
    [[ "$name" == "$saver_name" ]] || fail "$saver_name.xml names '$name', not $saver_name"
    [[ "$(xmllint --xpath 'count(/screensaver/command)' "$xml")" == 1 ]] ||
      fail "$saver_name.xml has no single <command>"
    description=$(xmllint --xpath 'normalize-space(/screensaver/_description)' "$xml")
    ((${#description} > 40)) || fail "$saver_name.xml has no real _description"
  fi
fi

if ((failures > 0)); then
  echo "install test: $failures problem(s) in the install under $prefix" >&2
  exit 1
fi
echo "install test: every file in place and accepted"
