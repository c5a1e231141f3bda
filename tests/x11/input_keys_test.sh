#!/bin/sh
# Real key presses on the real window: ordinary keys and Alt+F4 leave the
# program running (system keys are swallowed), Esc ends it with exit code 0.
# usage: input_keys_test.sh RAPITUM   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
rapitum=$1
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"

"$rapitum" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$id" || fail "cannot focus the window"

xdotool key --delay 30 Left Right Up Down v c space Return
xdotool keydown Right; sleep 0.6; xdotool keyup Right   # held long enough to auto-repeat
xdotool key alt+F4
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "ordinary keys or Alt+F4 ended the program"

xdotool key Escape
wait_exit "$pid" 10 || fail "Esc did not end the program"
[ "$rc" = 0 ] || fail "Esc exited $rc"
echo "input keys test passed"
