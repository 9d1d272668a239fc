#!/usr/bin/env bash
# The design window on a 1920 x 1080 screen, with a settings file that holds a crafted
# place and size (32767 x 32767 at the corner): the saved size is not used, the window
# opens beside the main window's entry fields, inside the screen and clear of
# "Рассчитать !"; SIGTERM with the window open ends the program as the exit command does.
# A named pipe at the settings path: the window still opens and nothing is written to it.
export XVFB_SCREEN=1920x1080x24
source "$(dirname "$0")/common.sh"

config="$WORK/config"
mkdir -p "$config/Torvanel"
export XDG_CONFIG_HOME="$config"
printf '[design]\nx=0\ny=0\nwidth=32767\nheight=32767\n' >"$config/Torvanel/Torvanel.conf"

# Opens "Проект" with the mouse and chooses "Характеристика..." (two up from nothing
# selected: the exit command, then the response item; the items between are disabled).
open_design() {
    local main=$1 program=$2 menu_bar=$3
    timeout 10 xdotool windowfocus --sync "$main" || return 1
    xdotool mousemove --window "$main" 20 $((menu_bar / 2)) click 1
    for _ in $(seq 1 50); do
        [ "$(xdotool search --onlyvisible --all --pid "$program" --name '' | wc -l)" -gt 1 ] && break
        sleep 0.1
    done
    xdotool key Up Up Return
    wait_for_window "$program" '^Без имени — Чертёж, раскрой и характеристика$' 20
}

start_copy
program=$COPY
main=$(wait_for_window "$program" '^ Torvanel 1\.0$') || fail "no main window"
menu_bar=$(($(xwininfo -id "$main" | sed -n 's/^ *Height: *//p') - 438))
design=$(open_design "$main" "$program" "$menu_bar") || fail "the design window did not open"

read -r x y w h < <(outer_geometry "$design")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1920 ] && [ $((y + h)) -le 1080 ] ||
    fail "the design window at $x $y ${w}x$h is not inside the 1920 x 1080 screen"
# "Рассчитать !" lies at 201, 382 in the client area below the menu bar, 159 x 21.
read -r mx my _ _ < <(outer_geometry "$main")
bx=$((mx + 201))
by=$((my + menu_bar + 382))
if [ "$x" -lt $((bx + 159)) ] && [ $((x + w)) -gt "$bx" ] && [ "$y" -lt $((by + 21)) ] && [ $((y + h)) -gt "$by" ]; then
    fail "the design window at $x $y ${w}x$h covers the calculate button at $bx $by"
fi
# The entry fields (client x 8 to 368) are not covered either: the screen has room.
[ "$x" -ge $((mx + 369)) ] || [ $((x + w)) -le "$mx" ] ||
    fail "the design window at $x $y ${w}x$h covers the entry fields of the main window at $mx"

kill -TERM "$program"
wait_for_exit "$program" 20 || fail "SIGTERM did not end the program with the design window open"
[ "$EXIT_STATUS" = 0 ] || fail "after SIGTERM the program ended with status $EXIT_STATUS"

# A named pipe where the settings file belongs: read and written by nobody.
rm -f "$config/Torvanel/Torvanel.conf"
mkfifo "$config/Torvanel/Torvanel.conf"
start_copy
program=$COPY
main=$(wait_for_window "$program" '^ Torvanel 1\.0$') || fail "no main window with a pipe for settings"
open_design "$main" "$program" "$menu_bar" >/dev/null || fail "a pipe at the settings path kept the design window from opening"
kill -TERM "$program"
wait_for_exit "$program" 20 || fail "SIGTERM did not end the program with a pipe for settings"
[ -p "$config/Torvanel/Torvanel.conf" ] || fail "the pipe at the settings path was replaced"
grep -q 'Torvanel.conf' "$WORK"/copy-1.log || fail "no note on standard error about the settings file"
echo "PASS"
