#!/bin/sh
# A game played in the real window with real key presses, across a room
# change and a launch, recorded with --record; its headless replay ends in
# the same state: the two dumps are equal field for field.
# usage: record_test.sh BUILD_DIR   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1
work=$(mktemp -d)
cd "$build" || fail "no build folder"
./rapitum --record "$work/rec.txt" --dump "$work/real.json" --trace "$work/trace.jsonl" & pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
id=$(wait_stable_window "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$id" || fail "cannot focus the window"

# The last whole line: the trace is written in blocks, so the file often ends
# inside a line.
last() { tail -n 2 "$work/trace.jsonl" | head -n 1; }
companion_states() {
    last | sed -n 's/.*"companions":\[\([^]]*\)\].*/\1/p' | grep -o '"state":[0-9]*' | cut -d: -f2 | tr '\n' ' '
}
room() { last | sed -n 's/.*"room":\[\([0-9]*,[0-9]*\)\].*/\1/p'; }
wait_for() {   # $1: a command whose output must match $2 (a grep pattern); $3: tenths of a second
    i=0
    while [ "$i" -lt "$3" ]; do
        $1 | grep -Eq "$2" && return 0
        sleep 0.1; i=$((i + 1))
    done
    return 1
}
press() { xdotool keydown "$1"; sleep "${2:-0.2}"; xdotool keyup "$1"; }

calls=0
until wait_for companion_states '^([12] ){3}$' 20; do
    calls=$((calls + 1))
    [ "$calls" -le 5 ] || fail "the companions did not follow the call: $(companion_states)"
    press v
done
# Walk right into the next room: the party is carried along.
xdotool keydown Right
wait_for room '^1,0$' 300 || { xdotool keyup Right; fail "no room change: room $(room)"; }
xdotool keyup Right
wait_for companion_states '^([12] ){3}$' 100 || fail "the party did not regroup: $(companion_states)"
launched=no
for facing in Left Up Down Right; do
    press "$facing" 0.1; sleep 0.2
    press c
    if wait_for companion_states '(^| )4 ' 15; then launched=yes; break; fi
done
[ "$launched" = yes ] || fail "no swing launched a companion: $(companion_states)"
sleep 0.5
xdotool key Escape
wait_exit "$pid" 10 || fail "Esc did not end the game"
[ "$rc" = 0 ] || fail "Esc exited $rc"

./rapitum --headless --keys "$work/rec.txt" --dump "$work/replay.json" || fail "the replay failed"
cmp -s "$work/real.json" "$work/replay.json" || {
    echo "real:   $(cat "$work/real.json")" >&2
    echo "replay: $(cat "$work/replay.json")" >&2
    fail "the replay ended elsewhere than the recorded game"
}
echo "record test passed ($(grep -c . "$work/rec.txt") lines)"
