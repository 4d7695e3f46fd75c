# Sourced by the install scripts: ensure_packages NAME PACKAGE... installs those of the Debian
# packages that are missing (as root; otherwise says how and fails), and prints nothing when
# every one is there. NAME starts its messages.
#
# Another package manager at work (an unattended upgrade, a desktop's updater, another install)
# holds apt's and dpkg's locks: the install waits up to RAVELON_APT_LOCK_TIMEOUT seconds for
# them rather than failing at once.

: "${RAVELON_APT_LOCK_TIMEOUT:=300}"

# Whether dpkg has the package unpacked and configured. Its status is "want error state": any
# want (install, hold, or deinstall not yet carried out) with no error, in a state whose files
# are in place and configured; a trigger still to run (triggers-pending, triggers-awaited) does
# not make it unusable.
package_installed() {
  local status want error state
  status=$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null) || return 1
  read -r want error state <<<"$status"
  [[ -n "$want" && "$error" == ok ]] || return 1
  case "$state" in
  installed | triggers-pending | triggers-awaited) return 0 ;;
  *) return 1 ;;
  esac
}

missing_packages() {
  local pkg
  for pkg in "$@"; do
    package_installed "$pkg" || echo "$pkg"
  done
}

# apt-get with its wait for dpkg's lock. That option does not cover the lists lock that
# "apt-get update" takes, so a run that found a lock held is tried again until the same deadline;
# each run waits for dpkg's lock only as long as is left of it.
apt_get_waiting() {
  local deadline=$((SECONDS + RAVELON_APT_LOCK_TIMEOUT)) log status left
  log=$(mktemp) || return 1
  while :; do
    left=$((deadline - SECONDS))
    ((left > 0)) || left=0
    LC_ALL=C DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    if ((status == 0)) || ! grep -q 'Could not get lock' "$log" || ((SECONDS >= deadline)); then
      rm -f "$log"
      return "$status"
    fi
    echo "apt-get $1: another package manager holds the lock; trying again" >&2
    sleep 2
  done
}

# The Debian releases whose package names the lists are written for, from /etc/os-release:
# prints "12" or "13", or fails.
debian_release() {
  local id="" version=""
  if [[ -r /etc/os-release ]]; then
    id=$(. /etc/os-release && echo "${ID:-}")
    version=$(. /etc/os-release && echo "${VERSION_ID:-}")
  fi
  [[ "$id" == debian && ("$version" == 12 || "$version" == 13) ]] || return 1
  echo "$version"
}

ensure_packages() {
  local name=$1
  shift
  if ! command -v dpkg-query >/dev/null 2>&1 || ! debian_release >/dev/null; then
    local system
    system=$( (. /etc/os-release 2>/dev/null && echo "${PRETTY_NAME:-}") || true)
    echo "$name: this script knows Debian 12 and Debian 13, not ${system:-this system}." >&2
    echo "$name: install the packages of your system that stand for these Debian ones:" >&2
    echo "  $*" >&2
    return 1
  fi
  local missing still_missing
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if [[ "$(id -u)" -ne 0 ]]; then
    echo "$name: missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "  su -c 'apt-get install -y --no-install-recommends ${missing[*]}'" >&2
    return 1
  fi
  echo "$name: installing ${missing[*]}"
  if ! apt_get_waiting update; then
    echo "$name: ERROR: apt-get update failed" >&2
    return 1
  fi
  if ! apt_get_waiting install -y --no-install-recommends "${missing[@]}"; then
    echo "$name: ERROR: apt-get install failed for: ${missing[*]}" >&2
    return 1
  fi
  mapfile -t still_missing < <(missing_packages "$@")
  if ((${#still_missing[@]} != 0)); then
    echo "$name: ERROR: still not installed: ${still_missing[*]}" >&2
    return 1
  fi
}
