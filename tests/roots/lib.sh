# Sourced by the clean-root checks: a Debian root made with mmdebstrap from the mirror this
# machine's apt uses, and commands run inside it. A developer's machine carries packages that a
# user's does not; a root made afresh carries only what its release installs.
#
# root_mirror                  the Debian archive apt's sources name (not its security archive)
# root_make SUITE DIR [PKG...] a root of SUITE (bookworm, trixie) in DIR, with PKG... installed;
#                              the suite alone, as its point release installs it
# root_run DIR COMMAND...      COMMAND as root inside DIR, with /dev, /proc, /sys and a /tmp and
#                              /dev/shm of its own, in a process namespace of its own: whatever
#                              it leaves running ends with it
# root_user_run DIR USER COMMAND...  the same as USER, with a login environment

# The first archive in apt's sources that carries this machine's release, from the deb822
# files or the one-line lists; the security archive carries only "-security" suites.
root_mirror() {
  local codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  local file uri
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] || continue
    uri=$(awk -v codename="$codename" '
      function flush() {
        if (deb && suites && uri != "") { print uri; found = 1; exit }
        deb = 0; suites = 0; uri = ""
      }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == codename) suites = 1 }
      END { if (!found) flush() }' "$file")
    [[ -n "$uri" ]] && echo "$uri" && return 0
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$file" ]] || continue
    uri=$(awk -v codename="$codename" '
      $1 == "deb" {
        n = 2
        if ($2 ~ /^\[/) { while (n <= NF && $n !~ /\]$/) n++; n++ }
        if ($(n + 1) == codename) { print $n; exit }
      }' "$file")
    [[ -n "$uri" ]] && echo "$uri" && return 0
  done
  echo "clean root: no Debian archive for '$codename' in apt's sources" >&2
  return 1
}

root_make() {
  local suite=$1 dir=$2
  shift 2
  local mirror include
  mirror=$(root_mirror) || return 1
  include=$(
    IFS=,
    echo "ca-certificates,$*"
  )
  mkdir -p "$dir"
  mmdebstrap --quiet --variant=apt --include="$include" "$suite" "$dir" "$mirror" || return 1
  # apt inside the root reaches the mirror by name, as the host does.
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
}

root_run() {
  local dir=$1
  shift
  # The mounts below stay inside the namespace. Inside a chroot (a CI run in a root of its own)
  # "/" is no mount point and cannot be made private; the mounts there are the private ones that
  # the outer run made, and stay as they are.
  local propagation=private
  mountpoint -q / || propagation=unchanged
  unshare --mount --pid --fork --kill-child --propagation "$propagation" -- bash -c '
    set -e
    root=$1
    shift
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs -o mode=1777 tmp "$root/tmp"
    exec chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root LANG=C.UTF-8 TERM=dumb "$@"' _ "$dir" "$@"
}

root_user_run() {
  local dir=$1 user=$2
  shift 2
  root_run "$dir" runuser --login "$user" -- "$@"
}
