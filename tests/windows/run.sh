#!/usr/bin/env bash
# The Windows build's tests under Wine (make test-windows): builds the preview host and the
# resource reader with the MinGW-w64 compiler, the profile functions' tests in the Windows build
# and ravelon_wine_tests in the Linux build, then runs them on the Windows builds (the programs
# run are the x86_64 ones; the i686 build's files are read, and packed by the installer).
# Fails when the Windows programs or the packages (make windows-installer) are missing:
# nothing is skipped here.
#
#   tests/windows/run.sh LINUX-BUILD WINDOWS-BUILD WINDOWS-I686-BUILD [gtest options]
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if (($# < 3)); then
  echo "usage: $0 LINUX-BUILD WINDOWS-BUILD WINDOWS-I686-BUILD [gtest options]" >&2
  exit 2
fi
linux_build=$1
windows_build=$2
i686_build=$3
shift 3
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"

for program in "$windows_build"/ravelon.{exe,scr} "$i686_build"/ravelon.{exe,scr}; do
  if [[ ! -f "$program" ]]; then
    echo "test-windows: $program is missing: the Windows build did not make it" >&2
    exit 1
  fi
done

mkdir -p "$windows_build/tests"
x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Werror -static \
  -o "$windows_build/tests/ravelon-preview-host.exe" tests/windows/preview_host.cpp -lgdi32
x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -Werror -static -municode \
  -o "$windows_build/tests/ravelon-file-details.exe" tests/windows/file_details.cpp -lversion

# The profile functions' tests, built for Windows beside the program (ProfileTablesUnderWine).
cmake --build "$windows_build" -j"$jobs" --target ravelon-profile-tests
cmake --build "$linux_build" -j"$jobs" --target ravelon_wine_tests
results="$windows_build/tests/results.xml"
rm -f "$results"
"$linux_build/tests/windows/ravelon_wine_tests" --gtest_output="xml:$results" "$@" \
  "$windows_build" "$i686_build"
# A test that skipped found something missing, which here is a failure.
if grep -q '<skipped' "$results"; then
  echo "test-windows: tests were skipped" >&2
  exit 1
fi
