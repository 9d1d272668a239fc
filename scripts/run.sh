#!/usr/bin/env bash
# Starts the built program: ./scripts/run.sh [builddir]
#
# With a display ($DISPLAY or $WAYLAND_DISPLAY) the program simply runs. Without one
# it runs under a private Xvfb: once its window is mapped, a screenshot of the window
# is saved to <builddir>/screenshot.png and its path printed, and the program and the
# X server are ended.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in
/*) ;;
*) build="$root/$build" ;;
esac
bin="$build/bin/torvanel"
if [ ! -x "$bin" ]; then
    echo "run.sh: $bin is missing; build it first (make run does)" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin"
fi

# shellcheck source=../tests/e2e/xvfb.sh
source "$root/tests/e2e/xvfb.sh"

program=""
cleanup() {
    if [ -n "$program" ] && is_running "$program"; then
        kill "$program" 2>/dev/null || true
        wait_for_exit "$program" 10 || kill -9 "$program" 2>/dev/null || true
    fi
    stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "No display: running under Xvfb to take a screenshot." >&2
start_xvfb
export QT_QPA_PLATFORM=xcb
"$bin" &
program=$!

window=""
for _ in $(seq 1 600); do
    window=$(xdotool search --all --onlyvisible --pid "$program" --name '^ Torvanel [0-9][0-9.]*$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    if xdotool search --all --onlyvisible --pid "$program" --name '^torvanel$' >/dev/null 2>&1; then
        echo "run.sh: another copy of the program is running; it refused to start" >&2
        exit 1
    fi
    is_running "$program" || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "run.sh: the main window did not appear" >&2
    exit 1
fi
# Let the first paint finish before the picture is taken.
sleep 1
shot="$build/screenshot.png"
import -window "$window" "$shot"
echo "$shot"
