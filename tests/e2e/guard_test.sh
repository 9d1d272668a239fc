#!/usr/bin/env bash
# One copy per user: a second copy shows its refusal under the program file's name
# and ends with status 0 once the box is closed (or on SIGTERM); a refused copy keeps the guard while
# its box is shown; after the running copy is killed, the next copy runs; a copy that
# finds no safe place for the guard runs without one. A second copy started with a
# project file hands it to the running copy, which opens it, and ends without a box;
# when no copy takes it, the refusal is shown as ever.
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
# A project for the running copy: handed over, opened there (it lands among the recent
# projects of that copy's settings), and the new copy ends without a box.
export XDG_RUNTIME_DIR="$WORK/handoff"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$WORK/config"
project="$WORK/проект 1.torvanel"
printf '%s' '{"format":"torvanel-project","version":1,"layout":"T2","decimal_separator":".",
"entries":{"cone":"490","drivers":"1","basket":"320","mount-dia":"290","mount-depth":"150","freq":"35",
"ratio":"1.5","port-area":"735","port-height":"340","port-width":"216","quarter-wave":"2457",
"wall":"18","magnet-gap":"30"}}' >"$project"
start_copy
running=$COPY
wait_for_window "$running" "$main_window" >/dev/null || fail "the copy to hand over to shows no main window"
(cd "$WORK" && "$BIN" "проект 1.torvanel" >"$WORK/copy-handing.log" 2>&1) &
handing=$!
COPIES+=("$handing")
wait_for_exit "$handing" 20 || fail "the copy that hands a project over did not end"
[ "$EXIT_STATUS" = 0 ] || fail "the copy that handed a project over ended with status $EXIT_STATUS"
opened=no
for _ in $(seq 1 100); do
    if grep -q "проект 1.torvanel" "$XDG_CONFIG_HOME/Torvanel/Torvanel.conf" 2>/dev/null; then
        opened=yes
        break
    fi
    sleep 0.1
done
[ "$opened" = yes ] || fail "the running copy did not open the project handed over"
is_running "$running" || fail "the running copy ended after a hand-over"

# Nobody listens (the socket is gone): the new copy shows its refusal.
rm -f "$XDG_RUNTIME_DIR/Torvanel 1.0.socket"
start_copy "$project"
refused=$COPY
refused_box=$(wait_for_window "$refused" "$refusal_box") || fail "a copy whose project nobody took shows no refusal"
press_return "$refused_box" || fail "could not close the refusal"
wait_for_exit "$refused" 20 || fail "the refused copy did not end"
echo "PASS"
