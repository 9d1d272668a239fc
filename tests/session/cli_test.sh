#!/bin/sh
# cli_test.sh TOOL
# The command line of torvanel-session: a script from standard input, no display needed,
# exit status 2 with the line and the reason at a bad line, and nothing run after it.
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "$1" >&2
    cat "$dir/err" >&2
    exit 1
}

# No platform chosen and no display: the tool picks the offscreen platform itself.
printf 'dump\nclick EdPHz\n\n# a comment\ndump\n' |
    env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY "$tool" - >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" -eq 0 ] || fail "a good script from standard input: exit status $status"
[ "$(grep -c '^{' "$dir/out")" -eq 2 ] || fail "expected two dumps"

printf 'dump\nclick Nowhere\ndump\n' | "$tool" - >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" -eq 2 ] || fail "an unknown control: exit status $status, expected 2"
grep -qx 'line 2: unknown control "Nowhere" in FMain' "$dir/err" || fail "no line number and reason on stderr"
[ "$(grep -c '^{' "$dir/out")" -eq 1 ] || fail "lines after the bad one ran"

"$tool" "$dir/missing.session" >"$dir/out" 2>"$dir/err"
status=$?
[ "$status" -eq 1 ] || fail "an unreadable script: exit status $status, expected 1"
exit 0
