#!/usr/bin/env bash
# Builds the Debian package for the Debian release it runs on (12 or 13: each links that
# release's libraries, whose package names differ) with dpkg-buildpackage from a copy of the
# source in OUT/src (which writes its results beside the tree it builds, so into OUT/src, never
# beside the checkout). The version carries the release: 1.0.0-1~deb12, 1.0.0-1~deb13. It
# collects the source package (.dsc, the upstream tarball and the debian/ tarball), the .deb,
# the -dbgsym .deb, .buildinfo and .changes in OUT and runs lintian on them: an error or a
# warning fails the build.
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
# shellcheck source=scripts/ensure-packages.sh
source "$source_dir/scripts/ensure-packages.sh"
if ! release=$(debian_release); then
  echo "build-deb: builds the package on Debian 12 or 13 only" >&2
  exit 1
fi
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
package_version="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)~deb$release"

# The tracked files and new ones that git does not ignore: what a commit would hold.
tree="$out/src/ravelon-$project_version"
rm -rf "$out/src"
mkdir -p "$tree"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' _) |
  tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -

# The release's version and name in the latest entry of the copy's changelog.
sed -i -E "1s/^ravelon \(([^)]*)\) [a-z-]+;/ravelon (\1~deb$release) $codename;/" "$tree/debian/changelog"
[[ "$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)" == "$package_version" ]]

# The upstream tarball: the tree without debian/, its entries in a fixed order, owner and time
# (the changelog's), so that the same source gives the same tarball.
epoch=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Timestamp)
tar -C "$out/src" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
  --format=gnu --exclude="ravelon-$project_version/debian" -cf - "ravelon-$project_version" |
  gzip -9 -n >"$out/src/ravelon_$project_version.orig.tar.gz"

(cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc)

changes="ravelon_${package_version}_$(dpkg-architecture -qDEB_HOST_ARCH).changes"
# Moves the files that the .changes lists, and the .changes itself.
files=("$changes")
mapfile -t -O 1 files < <(sed -n '/^Files:/,/^[^ ]/{/^ /p}' "$out/src/$changes" | awk '{print $5}')
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes "$out"/*.dsc "$out"/*.tar.*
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
echo "build-deb: $(cd "$out" && ls ./*.deb ./*.dsc)"
