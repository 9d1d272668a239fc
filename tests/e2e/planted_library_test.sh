#!/usr/bin/env bash
# The program never loads a library from the folder it is started in. Beside it, in an
# empty folder, lies a library under the name of each Qt library the program needs, carrying
# the version names the program asks of it; if the dynamic loader took one, its constructor
# would leave a mark and end the program at once. The program is started from that folder
# (offscreen, ended with SIGTERM after it has come up) and must leave no mark.
#
# usage: planted_library_test.sh <program>
set -uo pipefail
program=${1:?usage: $0 <program>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/planted.c" <<'C'
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
__attribute__((constructor)) static void announce(void) {
    const char* mark = getenv("PLANTED_MARK");
    if (mark) close(open(mark, O_WRONLY | O_CREAT | O_TRUNC, 0600));
    _exit(0);
}
C
# The version names the program requires of each library (objdump's "required from").
references=$(objdump -p "$program") || fail "objdump cannot read $program"
needed=$(awk '/NEEDED/ {print $2}' <<<"$references" | grep '^libQt6')
[ -n "$needed" ] || fail "the program names no Qt library"
# A sanitized build checks no leaks here: the system libraries keep memory until the end.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen

# One library at a time: a planted Qt Core that the loader took would fail the program's
# own symbols before any constructor runs, which would hide the others.
for lib in $needed; do
    dir="$work/$lib.d"
    mkdir "$dir"
    versions=$(awk -v lib="$lib" '/required from/ {from = ($3 == lib ":")} from && $4 ~ /^Qt_/ {print $4}' <<<"$references")
    map="$work/$lib.map"
    : >"$map"
    for v in $versions; do printf '%s { local: *; };\n' "$v" >>"$map"; done
    cc -shared -fPIC -o "$dir/$lib" "$work/planted.c" -Wl,-soname,"$lib" \
        ${versions:+-Wl,--version-script="$map"} || fail "cannot build the planted $lib"

    export PLANTED_MARK="$work/loaded-$lib" XDG_RUNTIME_DIR="$dir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    (cd "$dir" && exec "$program") >"$dir/out.log" 2>&1 &
    pid=$!
    sleep 2
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    [ -e "$PLANTED_MARK" ] && fail "the program loaded $lib from the folder it was started in"
    [ "$status" = 0 ] || { cat "$dir/out.log" >&2; fail "with $lib planted, the program ended with status $status"; }
done
echo "PASS: $(wc -w <<<"$needed") Qt libraries planted, none loaded"
