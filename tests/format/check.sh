#!/usr/bin/env bash
# Fails when a C++ source of the project is not in the committed .clang-format style,
# and prints the first differences. Usage: check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
# Every C++ source of the project's own folders; build folders and git's are not the project's.
mapfile -d '' files < <(find . -mindepth 1 \( -name '.*' -o -name 'build*' \) -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -print0 2>/dev/null | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources found under $1" >&2; exit 1; }
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  printf '%s\n' "$report" | head -n 40 >&2
  echo "Not formatted: run clang-format -i on the files named above" >&2
  exit 1
fi
echo "${#files[@]} files formatted"
