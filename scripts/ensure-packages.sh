# Sourced by the install scripts: ensure_packages NAME PACKAGE... installs those of the Debian
# packages that are missing (as root; otherwise says how and fails), and prints nothing when
# every one is there. NAME starts its messages.

missing_packages() {
  local pkg
  for pkg in "$@"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" != "install ok installed" ]]; then
      echo "$pkg"
    fi
  done
}

ensure_packages() {
  local name=$1
  shift
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "$name: dpkg-query not found; this script expects Debian 12." >&2
    return 1
  fi
  local missing still_missing
  mapfile -t missing < <(missing_packages "$@")
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  if [[ "$(id -u)" -ne 0 ]]; then
    echo "$name: missing Debian packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    return 1
  fi
  echo "$name: installing ${missing[*]}"
  if ! apt-get update; then
    echo "$name: ERROR: apt-get update failed" >&2
    return 1
  fi
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "$name: ERROR: apt-get install failed for: ${missing[*]}" >&2
    return 1
  fi
  mapfile -t still_missing < <(missing_packages "$@")
  if ((${#still_missing[@]} != 0)); then
    echo "$name: ERROR: still not installed: ${still_missing[*]}" >&2
    return 1
  fi
}
