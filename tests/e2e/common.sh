# shellcheck shell=bash
# Shared set-up of the end-to-end scripts: a private X server, a private runtime
# directory (so the guard meets only the copies this script starts), and the copies
# themselves, all ended on exit. Source it with the program's path as $1.

set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/xvfb.sh"

BIN=${1:?usage: $0 <path of the torvanel program>}
WORK=$(mktemp -d)
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset WAYLAND_DISPLAY

COPIES=()
cleanup() {
    local pid
    for pid in "${COPIES[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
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

start_xvfb || fail "no X server"
