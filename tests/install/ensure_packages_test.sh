#!/usr/bin/env bash
# The install scripts' package check and install, against a fake dpkg-query, apt-get and id on
# PATH: which dpkg states count as installed, and an install that waits while another package
# manager holds the locks instead of failing at once. Nothing touches the system's packages.
#
# The fake apt-get behaves as apt 2.6 does: "install" waits for dpkg's frontend lock as long as
# -o DPkg::Lock::Timeout says (not at all without it); "update" fails at once while the lists
# lock is held, whatever that option says.
set -uo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fake=$(mktemp -d)
cleanup() {
  release_locks
  rm -rf "$fake"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

mkdir -p "$fake/bin" "$fake/status"
cat >"$fake/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
# dpkg-query -W -f='${Status}' PACKAGE, from one file per package.
pkg=${*: -1}
if [[ -f "$FAKE_DPKG/status/$pkg" ]]; then
  cat "$FAKE_DPKG/status/$pkg"
else
  echo "dpkg-query: no packages found matching $pkg" >&2
  exit 1
fi
EOF
cat >"$fake/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_DPKG/calls"
timeout=0
while [[ "$1" == -o ]]; do
  [[ "$2" == DPkg::Lock::Timeout=* ]] && timeout=${2#*=}
  shift 2
done
held() {
  echo "E: Could not get lock $1. It is held by process 1 (apt-get)" >&2
  exit 100
}
case "$1" in
update)
  flock -n "$FAKE_DPKG/lists-lock" true || held "$FAKE_DPKG/lists-lock"
  ;;
install)
  flock -w "$timeout" "$FAKE_DPKG/lock-frontend" true || held "$FAKE_DPKG/lock-frontend"
  shift
  for pkg in "$@"; do
    [[ "$pkg" == -* ]] || echo "install ok installed" >"$FAKE_DPKG/status/$pkg"
  done
  ;;
*) exit 100 ;;
esac
EOF
printf '#!/bin/sh\necho 0\n' >"$fake/bin/id"
chmod +x "$fake/bin/"*

# Runs ensure_packages with the fakes; its output goes to $fake/out.
ensure() {
  : >"$fake/calls"
  (
    export FAKE_DPKG=$fake PATH="$fake/bin:$PATH"
    source "$source_dir/scripts/ensure-packages.sh"
    ensure_packages test "$@"
  ) >"$fake/out" 2>&1
}

# Holds one of the fake's locks in a process of its own (killing it frees the lock) for some
# seconds, as another package manager would; returns once it is held.
holders=()
hold_lock() {
  local lock=$fake/$1 seconds=$2
  (exec 9>>"$lock" && flock 9 && exec sleep "$seconds") &
  holders+=($!)
  local deadline=$((SECONDS + 10))
  while flock -n "$lock" true; do
    if ((SECONDS >= deadline)); then
      fail "the holder never took $1"
      return 1
    fi
    sleep 0.05
  done
}

release_locks() {
  ((${#holders[@]} == 0)) || kill "${holders[@]}" 2>/dev/null
  wait "${holders[@]}" 2>/dev/null
  holders=()
}

# --- Which states count as installed: the want, the error flag and the state of dpkg's status.
while IFS='|' read -r status expected; do
  rm -f "$fake/status/"*
  [[ "$status" == "(none)" ]] || printf '%s' "$status" >"$fake/status/pkg"
  got=$(
    export FAKE_DPKG=$fake PATH="$fake/bin:$PATH"
    source "$source_dir/scripts/ensure-packages.sh"
    missing_packages pkg
  )
  want=$([[ "$expected" == missing ]] && echo pkg)
  [[ "$got" == "$want" ]] || fail "status '$status' should count as $expected"
done <<'EOF'
install ok installed|installed
install ok triggers-pending|installed
install ok triggers-awaited|installed
hold ok installed|installed
deinstall ok installed|installed
install ok half-configured|missing
install ok unpacked|missing
install reinstreq half-installed|missing
install ok half-installed|missing
deinstall ok config-files|missing
unknown ok not-installed|missing
(none)|missing
EOF

# --- Packages whose triggers are still to run are there: nothing to do, nothing printed.
rm -f "$fake/status/"*
printf 'install ok triggers-pending' >"$fake/status/libc-bin"
printf 'install ok triggers-awaited' >"$fake/status/man-db"
printf 'install ok installed' >"$fake/status/make"
if ! ensure libc-bin man-db make; then
  fail "packages with pending triggers were taken for missing: $(cat "$fake/out")"
fi
[[ ! -s "$fake/calls" ]] || fail "apt-get ran for installed packages: $(cat "$fake/calls")"
[[ ! -s "$fake/out" ]] || fail "output for installed packages: $(cat "$fake/out")"

# --- Another package manager holds the lists lock for 2 s and dpkg's for 4 s: the update is
# tried again until the first is free, the install waits for the second.
rm -f "$fake/status/"*
hold_lock lists-lock 2
hold_lock lock-frontend 4
if ! ensure newpkg; then
  fail "the install failed while another package manager held the locks: $(cat "$fake/out")"
fi
[[ "$(cat "$fake/status/newpkg" 2>/dev/null)" == "install ok installed" ]] ||
  fail "the package was not installed once the locks were free"
grep -q '^-o DPkg::Lock::Timeout=[1-9][0-9]* update$' "$fake/calls" ||
  fail "apt-get update without the lock timeout: $(cat "$fake/calls")"
grep -q '^-o DPkg::Lock::Timeout=[1-9][0-9]* install -y --no-install-recommends newpkg$' \
  "$fake/calls" || fail "apt-get install without the lock timeout: $(cat "$fake/calls")"
grep -q 'another package manager holds the lock; trying again' "$fake/out" ||
  fail "the update was not tried again: $(cat "$fake/out")"
release_locks

# --- Locks that stay held past the timeout: the install fails, and says why.
rm -f "$fake/status/"*
hold_lock lists-lock 60
hold_lock lock-frontend 60
started=$SECONDS
if RAVELON_APT_LOCK_TIMEOUT=1 ensure newpkg; then
  fail "the install succeeded while the locks were held"
fi
((SECONDS - started < 20)) || fail "the install waited far past its timeout of 1 s"
grep -q 'ERROR: apt-get update failed' "$fake/out" ||
  fail "no error for the held lock: $(cat "$fake/out")"
grep -q 'Could not get lock' "$fake/out" || fail "apt's own message was not shown"
release_locks

if ((failures > 0)); then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "ensure-packages: all checks passed"
