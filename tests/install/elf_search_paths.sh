#!/usr/bin/env bash
# Every ELF file under the given folders (a build tree, an unpacked package) has a library
# search path (RPATH, RUNPATH) made only of absolute or $ORIGIN-based entries: an empty or a
# relative entry makes the dynamic loader look in whatever folder the program is started
# from.
#
# usage: elf_search_paths.sh FOLDER...
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: $0 FOLDER..." >&2; exit 2; }
bad=0
checked=0
while IFS= read -r -d '' f; do
    head -c 4 "$f" 2>/dev/null | grep -q $'^\x7fELF' || continue
    checked=$((checked + 1))
    dynamic=$(readelf -d "$f" 2>/dev/null)
    while IFS= read -r line; do
        paths=${line#*: \[}
        paths=${paths%\]}
        # Each entry, empty ones included (a leading, trailing or doubled colon).
        IFS=: read -r -a entries <<<"$paths:"
        for e in "${entries[@]}"; do
            case "$e" in
            /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
            *) echo "FAIL: $f: search path [$paths] has the entry '$e'" >&2; bad=1 ;;
            esac
        done
    done < <(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic")
done < <(find "$@" -type f -print0)
[ "$checked" -gt 0 ] || { echo "FAIL: no ELF file under $*" >&2; exit 1; }
[ "$bad" = 0 ] || exit 1
echo "PASS: $checked ELF files"
