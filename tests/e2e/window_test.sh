#!/usr/bin/env bash
# The running program: its main window is mapped with its caption, its fixed size
# (a 775 x 438 client area below the menu bar), centred on the screen and with the
# program's icon; arguments on the command line change nothing; the exit command
# ends the program with status 0.
source "$(dirname "$0")/common.sh"

start_copy --unknown-option some-file.txt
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
x=$(field 'Absolute upper-left X')
y=$(field 'Absolute upper-left Y')
[ "$width" = 775 ] || fail "window width $width"
menu_bar=$((height - 438))
if [ "$menu_bar" -lt 15 ] || [ "$menu_bar" -gt 40 ]; then
    fail "window height $height: no menu bar of a plausible height above a 438 pixel client area"
fi

# Centred on the 1280 x 1024 screen (no window manager, so no frame).
if [ "$x" != $(((1280 - width) / 2)) ] || [ "$y" != $(((1024 - height) / 2)) ]; then
    fail "window at $x, $y"
fi

hints=$(xprop -id "$main" WM_NORMAL_HINTS)
if ! grep -q "minimum size: $width by $height" <<<"$hints" || ! grep -q "maximum size: $width by $height" <<<"$hints"; then
    fail "the window can be resized: $hints"
fi

xprop -id "$main" _NET_WM_ICON | head -n 1 | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 window icon"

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
echo "PASS"
