#!/bin/sh
# A game in the window ended by SIGTERM, SIGHUP or SIGQUIT: each ends as the
# close button does, with the record's end line, the dump and exit code 0.
# usage: hang_up_test.sh BUILD_DIR   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1
work=$(mktemp -d); pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
for sig in TERM HUP QUIT; do
    rm -f "$work/rec.txt" "$work/state.json"
    # A shell starts a job in the background with SIGQUIT ignored, and an
    # ignored signal is left so.
    env --default-signal=HUP,QUIT ./rapitum --record "$work/rec.txt" --dump "$work/state.json" 2>"$work/err" & pid=$!
    wait_stable_window "$pid" >/dev/null || fail "no window appeared: $(cat "$work/err")"
    kill -"$sig" "$pid"
    wait_exit "$pid" 10 || fail "SIG$sig did not end the game"
    pid=""
    [ "$rc" = 0 ] || fail "SIG$sig exited $rc"
    tail -n 1 "$work/rec.txt" | grep -q ' Esc down *# the recorded run ended here' ||
        fail "SIG$sig: the record has no end line: $(tail -n 1 "$work/rec.txt")"
    grep -q '"frame":[0-9]' "$work/state.json" || fail "SIG$sig: no dump"
done
echo "hang-up test passed"
