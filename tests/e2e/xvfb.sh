# shellcheck shell=bash
# Helpers for driving the program under a private X server. Source this file.
#
# start_xvfb starts Xvfb on a free display number with a fresh authorisation cookie
# (only clients that know it may connect) and exports DISPLAY and XAUTHORITY;
# stop_xvfb ends it and removes its files. Call stop_xvfb from an EXIT trap.
# XVFB_SCREEN sets the screen (1280x1024x24 unless given).

XVFB_PID=""
XVFB_DIR=""

start_xvfb() {
    XVFB_DIR=$(mktemp -d)
    export XAUTHORITY="$XVFB_DIR/Xauthority"
    local cookie n
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # Start at a number of our own so that scripts run side by side seldom collide;
    # a display taken in the meantime makes Xvfb exit, and the next number is tried.
    n=$((100 + $$ % 400))
    for _ in $(seq 1 50); do
        n=$((n + 1))
        # A server may hold the number without its files (another mount namespace, a
        # lock file removed): its abstract socket in /proc/net/unix still shows it.
        if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] ||
            grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
            continue
        fi
        : >"$XAUTHORITY"
        xauth -q -f "$XAUTHORITY" add ":$n" MIT-MAGIC-COOKIE-1 "$cookie" || return 1
        : >"$XVFB_DIR/ready"
        # -noreset: without it the server resets whenever its last client leaves, and
        # the readiness probe below is such a client; a program connecting during
        # that reset is refused.
        Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset -auth "$XAUTHORITY" -displayfd 3 \
            3>"$XVFB_DIR/ready" >"$XVFB_DIR/log" 2>&1 &
        XVFB_PID=$!
        # Xvfb writes the display number to the fd once it accepts connections.
        for _ in $(seq 1 100); do
            if [ -s "$XVFB_DIR/ready" ]; then
                # Make sure that clients reach this server, with this cookie.
                if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                    export DISPLAY=":$n"
                    return 0
                fi
                break
            fi
            is_running "$XVFB_PID" || break
            sleep 0.1
        done
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    done
    echo "could not start Xvfb" >&2
    return 1
}

stop_xvfb() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    if [ -n "$XVFB_DIR" ]; then
        rm -rf "$XVFB_DIR"
        XVFB_DIR=""
    fi
}

# True while the process runs (a zombie that has not been reaped does not count).
is_running() {
    local state
    state=$(sed -n 's/^[0-9]* (.*) \(.\).*/\1/p' "/proc/$1/stat" 2>/dev/null) || return 1
    [ -n "$state" ] && [ "$state" != Z ]
}

# wait_for_window PID NAME_REGEX [SECONDS]: prints the id of a visible window of
# process PID whose title matches NAME_REGEX (case-insensitive, as xdotool matches).
# Fails when the time runs out or the process ends first.
wait_for_window() {
    local pid=$1 regex=$2 seconds=${3:-30} ids
    for _ in $(seq 1 $((seconds * 10))); do
        ids=$(xdotool search --all --onlyvisible --pid "$pid" --name "$regex" 2>/dev/null)
        if [ -n "$ids" ]; then
            echo "$ids" | head -n 1
            return 0
        fi
        is_running "$pid" || return 1
        sleep 0.1
    done
    return 1
}

# wait_for_exit PID [SECONDS]: waits for a child process of this shell to end and
# sets EXIT_STATUS to its exit status; fails when it still runs after SECONDS. Call it
# directly, not in $(...): a subshell cannot reap this shell's children.
export EXIT_STATUS=""
wait_for_exit() {
    local pid=$1 seconds=${2:-30}
    EXIT_STATUS=""
    for _ in $(seq 1 $((seconds * 10))); do
        if ! is_running "$pid"; then
            EXIT_STATUS=0
            wait "$pid" 2>/dev/null || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}
