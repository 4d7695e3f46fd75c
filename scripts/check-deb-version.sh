#!/usr/bin/env bash
# The Debian package's upstream version, in its changelog's latest entry, is the project's
# (make deb and the test deb.changelog_version run it).
# Usage: check-deb-version.sh CHANGELOG PROJECT_VERSION
set -euo pipefail
changelog=${1:?usage: check-deb-version.sh CHANGELOG PROJECT_VERSION}
project_version=${2:?usage: check-deb-version.sh CHANGELOG PROJECT_VERSION}
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=${version%-*}
if [[ "$upstream" != "$project_version" ]]; then
  echo "FAIL: debian/changelog is at $version, project() at $project_version:" \
    "add a changelog entry for $project_version (dch -v $project_version-1)" >&2
  exit 1
fi
echo "debian/changelog: $version, project() $project_version"
