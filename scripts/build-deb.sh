#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage from a copy of the source in OUT/src (which
# writes its results beside the tree it builds, so into OUT/src, never beside the checkout),
# collects the .deb, the -dbgsym .deb, .buildinfo and .changes in OUT and runs lintian on them:
# an error or a warning fails the build.
#
# Usage: build-deb.sh [OUT] [JOBS]
set -euo pipefail

source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out=${1:-build-deb}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# The package's version is the project's.
project_version=$(sed -nE 's/^project\(Ravelon VERSION ([0-9.]+) .*/\1/p' "$source_dir/CMakeLists.txt")
bash "$source_dir/scripts/check-deb-version.sh" "$source_dir/debian/changelog" "$project_version"
package_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)

# The tracked files and new ones that git does not ignore: what a commit would hold.
tree="$out/src/ravelon-$project_version"
rm -rf "$out/src"
mkdir -p "$tree"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
  tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc -b)

changes="ravelon_${package_version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
# Moves the files that the .changes lists, and the .changes itself.
files=("$changes")
mapfile -t -O 1 files < <(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$out/src/$changes" | awk '{print $5}')
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
for file in "${files[@]}"; do
  mv "$out/src/$file" "$out/"
done
rm -rf "$out/src"

echo "=== lintian ==="
# Informational and pedantic tags shown; an error or a warning fails. (--show-overrides would
# count the overridden tags as failures too: the overrides are listed from their file instead.)
lintian --display-info --pedantic --fail-on error,warning "$out/$changes"
echo "lintian tags overridden in debian/ravelon.lintian-overrides:"
grep -v '^#' "$source_dir/debian/ravelon.lintian-overrides" | sed 's/^/  /'
echo "build-deb: $(cd "$out" && ls ./*.deb)"
