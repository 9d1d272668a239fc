#!/usr/bin/env bash
# The running program: its main window is mapped with its caption, its fixed size
# (a 775 x 438 client area below the menu bar), centred on the screen by its outer size
# (frame included under a window manager) and with the program's icon; arguments on the
# command line, Qt's own options included, change nothing; a message box is centred on
# the screen, not over the main window, with one OK button; the exit command and
# SIGTERM end the program with status 0.
source "$(dirname "$0")/common.sh"

start_copy -qwindowtitle Wrong -style windows -reverse --unknown-option some-file.txt
program=$COPY
main=$(wait_for_window "$program" '^ Torvanel 1\.0$') || fail "no main window"

[ "$(xdotool getwindowname "$main")" = " Torvanel 1.0" ] || fail "caption '$(xdotool getwindowname "$main")'"

# Only the main window is shown: the About window waits hidden.
visible=$(xdotool search --onlyvisible --all --pid "$program" --name '' | wc -l)
[ "$visible" = 1 ] || fail "$visible windows shown at start"

info=$(xwininfo -id "$main")
field() { sed -n "s/^ *$1: *\\([0-9-]*\\).*/\\1/p" <<<"$info"; }
width=$(field Width)
height=$(field Height)
[ "$width" = 775 ] || fail "window width $width"
menu_bar=$((height - 438))
if [ "$menu_bar" -lt 15 ] || [ "$menu_bar" -gt 40 ]; then
    fail "window height $height: no menu bar of a plausible height above a 438 pixel client area"
fi

# Centred on the 1280 x 1024 screen by the outer size.
wait_centred "$main" || fail "window at $(outer_geometry "$main") (x y width height, frame included)"

# Moved the moment it is centred, the window stays where it was put: the centring never
# undoes a move by the user or the window manager.
timeout 10 xdotool windowmove --sync "$main" 0 0 || fail "the main window did not go to the corner"
for _ in $(seq 1 10); do
    sleep 0.1
    read -r x y _ < <(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ')
    [ "$x $y" = "0 0" ] || fail "the main window moved to the corner went back to $x $y"
done

hints=$(xprop -id "$main" WM_NORMAL_HINTS)
if ! grep -q "minimum size: $width by $height" <<<"$hints" || ! grep -q "maximum size: $width by $height" <<<"$hints"; then
    fail "the window can be resized: $hints"
fi

grep -q 'Icon (32 x 32)' <<<"$(xprop -id "$main" _NET_WM_ICON | sed -n 1p)" || fail "no 32 x 32 window icon"

# A message box is centred on the screen, wherever the main window stands: in the
# corner, the window shows the speaker group's message when the port frequency is clicked.
timeout 10 xdotool windowfocus --sync "$main" || fail "could not focus the main window"
xdotool mousemove --window "$main" 152 $((menu_bar + 209)) click 1
box=$(wait_for_window "$program" '^Torvanel$' 10) || fail "no message box"
wait_centred "$box" || fail "message box at $(outer_geometry "$box") (x y width height, frame included)"
press_return "$box" || fail "could not close the message box"
for _ in $(seq 1 50); do
    xdotool search --onlyvisible --all --pid "$program" --name '^Torvanel$' >/dev/null 2>&1 || break
    sleep 0.1
done

# The exit command: open the first menu with the mouse, choose its last item (Up from
# nothing selected wraps to it) with the keyboard.
xdotool mousemove --window "$main" 20 $((menu_bar / 2)) click 1
opened=no
for _ in $(seq 1 50); do
    if [ "$(xdotool search --onlyvisible --all --pid "$program" --name '' | wc -l)" -gt 1 ]; then
        opened=yes
        break
    fi
    sleep 0.1
done
[ "$opened" = yes ] || fail "the menu did not open"
xdotool key Up Return
wait_for_exit "$program" 20 || fail "the exit command did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "the program ended with status $EXIT_STATUS"

# SIGTERM, as a desktop session sends at its end, ends a running copy as the exit command.
start_copy
program=$COPY
wait_for_window "$program" '^ Torvanel 1\.0$' >/dev/null || fail "no main window after a restart"
kill -TERM "$program"
wait_for_exit "$program" 20 || fail "SIGTERM did not end the program"
[ "$EXIT_STATUS" = 0 ] || fail "after SIGTERM the program ended with status $EXIT_STATUS"
echo "PASS"
