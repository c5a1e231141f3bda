#!/bin/sh
# Under a window manager (openbox): releasing a full-screen display minimises
# the window, and bringing it back activates it again.
# usage: fullscreen_minimise_test.sh SHELL_SHOW   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1
work=$(mktemp -d); pid=""; wm=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

openbox > openbox.log 2>&1 & wm=$!
i=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ "$i" -lt 300 ] || fail "openbox did not start: $(cat openbox.log)"
    sleep 0.1; i=$((i + 1))
done

"$show" minimise > out.txt & pid=$!
i=0
until grep -q released out.txt; do
    [ "$i" -lt 600 ] || fail "the display was not released: $(cat out.txt)"
    sleep 0.1; i=$((i + 1))
done
main=$(xdotool search --pid "$pid" | head -n 1)
[ -n "$main" ] || fail "no window"
i=0
until xprop -id "$main" WM_STATE | grep -q "window state: Iconic"; do
    [ "$i" -lt 300 ] || fail "the window was not minimised: $(xprop -id "$main" WM_STATE _NET_WM_STATE)"
    sleep 0.1; i=$((i + 1))
done

xdotool windowactivate "$main" || fail "cannot bring the window back"
wait_exit "$pid" 60 || fail "the program did not see the window come back"
pid=""
[ "$rc" = 0 ] || fail "exit code $rc"
grep -q "active again" out.txt || fail "no activation after the restore: $(cat out.txt)"
echo "full-screen minimise test passed"
