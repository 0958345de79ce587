#!/usr/bin/env bash
# Runs a command on a test X display of its own: starts Xvfb on a free display number and the
# openbox window manager on it, runs the command with DISPLAY set, and stops both by their
# process ids when it ends, failing or not. Exits with the command's status. The screen is
# 1600 x 1200 unless --screen gives its width and height (a laptop's, for a test of a small one).
#
#     bash scripts/with-display.sh ctest -R tst_windowkeyboard
#     bash scripts/with-display.sh --screen 1280x720 build/app/trelon
set -euo pipefail

screen="1600x1200"
if [ "${1:-}" = "--screen" ]; then
    screen="${2:-}"
    shift 2 || true
fi
if [ $# -eq 0 ] || ! [[ "$screen" =~ ^[0-9]+x[0-9]+$ ]]; then
    echo "usage: $0 [--screen WIDTHxHEIGHT] command [arguments...]" >&2
    exit 2
fi

# Seconds to wait for the X server to take connections, and for the window manager to run.
start_limit=20

workdir="$(mktemp -d "${TMPDIR:-/tmp}/trelon-display.XXXXXX")"
xvfb_pid=""
wm_pid=""

stop_process() {
    local pid="$1"
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    # A server that does not end within a few seconds is killed outright.
    local deadline=$((SECONDS + 5))
    while kill -0 "$pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_display() {
    stop_process "$wm_pid"
    stop_process "$xvfb_pid"
    rm -rf "$workdir"
}
trap stop_display EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
    echo "with-display.sh: $1" >&2
    for log in "$workdir"/*.log; do
        [ -s "$log" ] && sed "s|^|  $(basename "$log" .log): |" "$log" >&2
    done
    exit 1
}

# Waits until the condition command succeeds; fails when the process ends first or the limit
# passes.
wait_until() {
    local what="$1" pid="$2"
    shift 2
    local deadline=$((SECONDS + start_limit))
    until "$@"; do
        kill -0 "$pid" 2>/dev/null || fail "$what ended before it was ready"
        [ "$SECONDS" -lt "$deadline" ] || fail "$what was not ready within $start_limit seconds"
        sleep 0.1
    done
}

# Xvfb picks the first free display number and writes it to the descriptor once it takes
# connections.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -nolisten tcp -noreset \
    3>"$workdir/display" </dev/null >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() { grep -q '^[0-9][0-9]*$' "$workdir/display"; }
wait_until "Xvfb" "$xvfb_pid" display_known
DISPLAY=":$(cat "$workdir/display")"
export DISPLAY

openbox --sm-disable </dev/null >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; }
wait_until "openbox" "$wm_pid" wm_running

# The programs' runtime files go to a private folder unless the session has one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$workdir/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

status=0
"$@" || status=$?
exit "$status"
