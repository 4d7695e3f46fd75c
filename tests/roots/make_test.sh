#!/usr/bin/env bash
# make test as a new user meets it: in a clean root of a Debian release, made with mmdebstrap
# from the mirror apt uses, with a fresh clone of this checkout's HEAD and nothing else installed
# beforehand; install-deps installs what it needs there. The saver hosts and the sway tests run
# as an unprivileged user inside the root, as on the machine itself. Needs root.
#
# Usage: make_test.sh SUITE      (bookworm, trixie)
set -euo pipefail

suite=${1:?usage: make_test.sh SUITE}
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
# shellcheck source=tests/roots/lib.sh
source "$source_dir/tests/roots/lib.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/ravelon-root-XXXXXX")
trap 'rm -rf "$work"' EXIT

start=$SECONDS
root_make "$suite" "$work/root" git make
git clone --quiet --no-local "$source_dir" "$work/root/src"
echo "clean root ($suite): made in $((SECONDS - start)) s"
root_run "$work/root" bash -c 'cd /src && make test'
echo "clean root ($suite): make test passed in $((SECONDS - start)) s"
