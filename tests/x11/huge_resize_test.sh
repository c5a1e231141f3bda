#!/bin/sh
# A window made 32767 x 32767 from outside (no window manager to refuse it)
# is brought back within the screen and the game runs on to its dump; the
# picture shows again at the size it came back to.
# usage: huge_resize_test.sh BUILD_DIR DESKTOP_SHOW   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; show=$2
work=$(mktemp -d); pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
./rapitum --record "$work/rec.txt" --dump "$work/state.json" 2>"$work/err" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
xdotool windowsize "$id" 32767 32767
screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
within() {
    size=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    w=${size%x*}; h=${size#*x}
    [ -n "$w" ] && [ "$w" -le "${screen%x*}" ] && [ "$h" -le "${screen#*x}" ]
}
wait_for 150 within || fail "the window stayed ${size:-unknown}, past the screen's $screen"
kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the game ended ($?): $(tail -n 3 "$work/err")"; }
kill -TERM "$pid"
wait_exit "$pid" 30 || fail "the game did not end"
pid=""
[ "$rc" = 0 ] || fail "exited $rc: $(tail -n 3 "$work/err")"
grep -q '"frame":[0-9]' "$work/state.json" || fail "no dump"

"$show" >"$work/out" 2>"$work/err" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
xdotool windowsize "$id" 32767 32767
wait_for 150 within || fail "the window stayed ${size:-unknown}, past the screen's $screen"
# Its whole size on the screen, so that a capture holds all of it.
xdotool windowmove "$id" 0 0
shows() { within && import -window "$id" -depth 8 "ppm:$work/back.ppm" 2>/dev/null &&
          "$show" --check-scaled "$work/back.ppm" "$w" "$h" 2>"$work/check"; }
wait_for 30 shows || fail "no picture at $size: $(cat "$work/check")"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo "huge resize test passed"
