#!/usr/bin/env bash
# Fails, listing the files, when any tracked C++ file differs from its clang-format layout.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format not found (run scripts/install-deps.sh)" >&2
  exit 1
fi

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check-format: not a git work tree" >&2
  exit 1
fi
mapfile -d '' -t files < <(git ls-files -z -- '*.cpp' '*.h')

unformatted=()
for file in "${files[@]}"; do
  [[ -f "$file" ]] || continue # tracked but deleted in the work tree
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    unformatted+=("$file")
  fi
done

if ((${#unformatted[@]} != 0)); then
  echo "check-format: these files are not clang-format clean (fix with 'make format'):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files clean"
