# Helpers for the display tests; sourced by each *_test.sh.
# Waits up to $2 seconds (default 10) for a window of process $1 and prints its id.
wait_window() {
    pid=$1; limit=${2:-10}; i=0
    while [ "$i" -lt $((limit * 10)) ]; do
        id=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
            echo "$id"; return 0
        fi
        sleep 0.1; i=$((i + 1))
    done
    return 1
}

# Waits up to $2 seconds for child $1 to end and sets $rc to its exit code
# (not in a subshell: only the parent shell can reap its child).
wait_exit() {
    pid=$1; limit=${2:-10}; i=0
    while [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" != Z ] && kill -0 "$pid" 2>/dev/null &&
          [ "$i" -lt $((limit * 10)) ]; do
        sleep 0.1; i=$((i + 1))
    done
    if [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" != Z ] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid"; wait "$pid" 2>/dev/null; rc=timeout; return 1
    fi
    wait "$pid"; rc=$?
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the command every tenth of a second until it succeeds, for up to $1
# seconds; false when it never did. The limit is for a program that is
# broken, not a guess at a slow machine's speed: keep it generous.
wait_for() {
    limit=$1; shift; n=0
    until "$@"; do
        n=$((n + 1))
        [ "$n" -lt $((limit * 10)) ] || return 1
        sleep 0.1
    done
}

# Like wait_window, but only once the same window has stood for a second (up to
# 90 s by default: a machine busy with the whole test suite starts programs slowly);
# setting up the renderer may replace the first window SDL made.
wait_stable_window() {
    pid=$1; limit=${2:-90}; i=0; last=""; same=0
    while [ "$i" -lt $((limit * 10)) ]; do
        id=$(xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ] && [ "$id" = "$last" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            same=$((same + 1))
            [ "$same" -ge 10 ] && { echo "$id"; return 0; }
        else
            same=0
        fi
        last=$id; sleep 0.1; i=$((i + 1))
    done
    return 1
}

# Starts ./$1 on a 16-bit and on a 32-bit display, waits until a capture of
# its window passes `./$1 --check`, saves the 16-bit window as $3 when given,
# and closes it with the closer $2. $4 names what must show, for messages.
# Sets $pid while a program runs, so the caller's trap can end it.
check_window_at_depths() {
    program=$1; closer=$2; save=$3; what=$4
    for depth in 16 32; do
        RAPITUM_DEPTH=$depth "./$program" & pid=$!
        id=$(wait_stable_window "$pid") || fail "no window appeared (depth $depth)"
        # The first frames may still be on their way to the screen.
        i=0; shown=no
        while [ "$i" -lt 150 ]; do
            if import -window "$id" -depth 8 "ppm:shot.ppm" 2>/dev/null && "./$program" --check shot.ppm 2>check.log; then
                shown=yes; break
            fi
            sleep 0.1; i=$((i + 1))
        done
        [ "$shown" = yes ] || fail "the window does not show $what (depth $depth): $(cat check.log)"
        if [ -n "$save" ] && [ "$depth" = 16 ]; then import -window "$id" "$save" || fail "cannot save $save"; fi
        "$closer" "$id"
        wait_exit "$pid" 10 || fail "close did not end the program (depth $depth)"
        [ "$rc" = 0 ] || fail "exit code $rc (depth $depth)"
        pid=""
    done
}

# Starts openbox, sets $wm to its process and waits until it manages the
# screen (while it starts it holds the server for itself); its output goes to $1.
start_window_manager() {
    openbox --sm-disable >"$1" 2>&1 & wm=$!
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
        [ "$i" -lt 300 ] || fail "openbox did not start: $(cat "$1")"
        sleep 0.1; i=$((i + 1))
    done
}

# A work folder and a HOME of their own for a test under a window manager
# (openbox, its output in the work folder); the program ($pid) and the window
# manager ($wm) end with the test. $1 names the folder.
start_desktop_session() {
    work=$(mktemp -d "/tmp/rapitum-$1-XXXXXX"); pid=""; wm=""
    trap 'for p in $pid $wm; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    mkdir -p "$HOME"
    start_window_manager "$work/openbox.log"
}
