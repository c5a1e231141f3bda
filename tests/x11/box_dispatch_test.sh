#!/bin/sh
# A message box open in the real window: the window is moved meanwhile, and
# the window procedure has seen the move by the time the box returns, with
# no frame run in between; the main thread stays out of SDL while the box's
# thread is in it.
# usage: box_dispatch_test.sh SHELL_SHOW   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1
work=$(mktemp -d); pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

"$show" box > out.txt & pid=$!
main=$(wait_stable_window "$pid") || fail "no window appeared"
i=0; box=""
while [ -z "$box" ] && [ "$i" -lt 300 ]; do
    box=$(xwininfo -root -children | grep '"メッセージ"' | awk '{print $1}' | head -n 1)
    sleep 0.1; i=$((i + 1))
done
[ -n "$box" ] || fail "no message box appeared"

xdotool windowmove "$main" 123 145 || fail "cannot move the window"
sleep 0.5   # the move reaches the program while the box stays open
grep -q "after the box" out.txt && fail "the box closed by itself"
xdotool windowfocus "$box" && xdotool key Return || fail "cannot answer the box"
wait_exit "$pid" 30 || fail "the program did not end after the box"
pid=""
[ "$rc" = 0 ] || fail "exit code $rc"
grep -q "after the box: x=123 y=145 frames=1" out.txt || fail "the window procedure missed the move: $(cat out.txt)"
grep -q "main thread X calls meanwhile 0" out.txt ||
    fail "the main thread used SDL while the box's thread did: $(cat out.txt)"
echo "box dispatch test passed"
