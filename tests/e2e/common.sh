# shellcheck shell=bash
# Shared set-up of the end-to-end scripts: a private X server, a private runtime
# directory (so the guard meets only the copies this script starts), and the copies
# themselves, all ended on exit. Source it with the program's path as $1.
#
# E2E_WM=PATH runs that window manager (openbox) on the server, so that windows get a
# frame; E2E_PLAIN=1 requires a program without sanitizer runtimes (the one users run).

set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"

BIN=${1:?usage: $0 <path of the torvanel program>}
WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# A sanitized build still checks every memory access here, but not for leaks at exit:
# what the system libraries under Qt (D-Bus, fontconfig, xcb) keep until the end is no
# leak of the program, and the tests of the windows check the program's own memory.
# The program users run has no sanitizer runtime at all.
# (ldd's output is taken whole first: under pipefail a grep -q that stops reading early
# would make the pipeline fail.)
libraries=$(ldd "$BIN" 2>&1)
if grep -q -E 'lib(a|ub)san' <<<"$libraries"; then
    export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    SANITIZED=yes
else
    SANITIZED=no
fi

COPIES=()
WM_PID=""
cleanup() {
    local pid
    for pid in "${COPIES[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
    fi
    stop_xvfb
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "$WORK"/copy-*.log; do
        [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
    done
    echo "--- the X server on ${DISPLAY:-}$(is_running "$XVFB_PID" || echo ", which has ended"):" >&2
    cat "$XVFB_DIR/log" >&2
    exit 1
}

# start_copy [ARGS...]: starts one copy of the program; its pid goes to COPY.
COPY=""
start_copy() {
    "$BIN" "$@" >"$WORK/copy-${#COPIES[@]}.log" 2>&1 &
    COPY=$!
    COPIES+=("$COPY")
}

# Focuses the window and presses Return, as a user would to dismiss a message box.
press_return() {
    timeout 10 xdotool windowfocus --sync "$1" && xdotool key --clearmodifiers Return
}

# outer_geometry WINDOW: "x y width height" of the window with the frame the window
# manager put round it (none without a window manager).
outer_geometry() {
    local info extents left=0 right=0 top=0 bottom=0
    info=$(xwininfo -id "$1") || return 1
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    if [ -n "$extents" ]; then
        IFS=, read -r left right top bottom <<<"$extents"
    fi
    local x y w h
    x=$(sed -n 's/^ *Absolute upper-left X: *\([0-9-]*\).*/\1/p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *\([0-9-]*\).*/\1/p' <<<"$info")
    w=$(sed -n 's/^ *Width: *\([0-9-]*\).*/\1/p' <<<"$info")
    h=$(sed -n 's/^ *Height: *\([0-9-]*\).*/\1/p' <<<"$info")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# is_centred WINDOW: the window's outer rectangle sits in the middle of the 1280 x 1024
# screen (each half-difference truncated).
is_centred() {
    local x y w h
    read -r x y w h < <(outer_geometry "$1")
    [ "$x" = $(((1280 - w) / 2)) ] && [ "$y" = $(((1024 - h) / 2)) ]
}

# wait_centred WINDOW [SECONDS]: true as soon as the window is centred (polled every 20 ms,
# 5 s by default): a window manager reports its frame only after the window is mapped,
# so a window may take a moment to settle.
wait_centred() {
    local tries=$((${2:-5} * 50))
    for _ in $(seq 1 "$tries"); do
        is_centred "$1" && return 0
        sleep 0.02
    done
    return 1
}

start_xvfb || fail "no X server"

if [ "${E2E_PLAIN:-}" = 1 ] && [ "$SANITIZED" = yes ]; then
    fail "$BIN is linked to the sanitizer runtimes"
fi

if [ -n "${E2E_WM:-}" ]; then
    "$E2E_WM" --sm-disable >"$WORK/wm.log" 2>&1 &
    WM_PID=$!
    wm_ready=no
    for _ in $(seq 1 100); do
        if grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)"; then
            wm_ready=yes
            break
        fi
        sleep 0.1
    done
    [ "$wm_ready" = yes ] || fail "the window manager did not start: $(cat "$WORK/wm.log")"
fi
