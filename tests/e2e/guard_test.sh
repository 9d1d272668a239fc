#!/usr/bin/env bash
# One copy per user: a second copy shows its refusal under the program file's name
# and ends with status 0 once the box is closed (or on SIGTERM); a refused copy keeps the guard while
# its box is shown; after the running copy is killed, the next copy runs; a copy that
# finds no safe place for the guard runs without one.
source "$(dirname "$0")/common.sh"

main_window='^ Torvanel 1\.0$'
refusal_box='^torvanel$'

start_copy
first=$COPY
wait_for_window "$first" "$main_window" >/dev/null || fail "the first copy shows no main window"

start_copy
second=$COPY
box=$(wait_for_window "$second" "$refusal_box") || fail "the second copy shows no refusal box"
[ "$(xdotool getwindowname "$box")" = "torvanel" ] || fail "the box's title is '$(xdotool getwindowname "$box")'"
if xdotool search --onlyvisible --all --pid "$second" --name "$main_window" >/dev/null; then
    fail "the refused copy shows a main window"
fi
is_running "$second" || fail "the refused copy ended before its box was closed"

# The running copy dies while the refused one still shows its box: the guard lives on.
kill -9 "$first"
wait_for_exit "$first" 10 || fail "the first copy did not die"
start_copy
third=$COPY
third_box=$(wait_for_window "$third" "$refusal_box") || fail "a copy started while a refusal is shown was not refused"

# SIGTERM while the refusal is shown ends the copy as closing its box does.
[ -n "$third_box" ] || fail "no box"
kill -TERM "$third"
wait_for_exit "$third" 20 || fail "the third copy did not end on SIGTERM"
[ "$EXIT_STATUS" = 0 ] || fail "the third copy ended with status $EXIT_STATUS on SIGTERM"
press_return "$box" || fail "could not close the second copy's box"
wait_for_exit "$second" 20 || fail "the second copy did not end after its box was closed"
[ "$EXIT_STATUS" = 0 ] || fail "the second copy ended with status $EXIT_STATUS"

# Nobody holds the guard any more: the next copy runs.
start_copy
fourth=$COPY
wait_for_window "$fourth" "$main_window" >/dev/null || fail "after the others ended, a new copy did not run"

# No private directory for the lock (this one is open to others): no guard, and the
# copies run side by side.
mkdir -m 755 "$WORK/open"
XDG_RUNTIME_DIR="$WORK/open" start_copy
unguarded=$COPY
XDG_RUNTIME_DIR="$WORK/open" start_copy
unguarded_too=$COPY
wait_for_window "$unguarded" "$main_window" >/dev/null || fail "an unguarded copy did not run"
wait_for_window "$unguarded_too" "$main_window" >/dev/null || fail "a second unguarded copy did not run"
echo "PASS"
