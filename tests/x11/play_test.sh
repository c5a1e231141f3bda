#!/bin/sh
# The game in the real window, driven by real key presses: the start room
# shows, the hero walks, and a swing launches the companion beside it. Each
# step waits for what it causes (the trace of the running game, the window's
# picture), holding the key until then, so a slow machine passes too.
# usage: play_test.sh BUILD_DIR [SAVE_DIR]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; save=${2:-}
work=$(mktemp -d)
cd "$build" || fail "no build folder"
./rapitum --trace "$work/trace.jsonl" & pid=$!
trap 'xdotool keyup v Down Left Up Right c 2>/dev/null; kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
id=$(wait_stable_window "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$id" || fail "cannot focus the window"
limit=60

shot() {
    import -window "$id" "$work/$1.png" 2>/dev/null || return 1
    if [ -n "$save" ]; then cp "$work/$1.png" "$save/play_$1.png"; fi
}
# Pixels of region WxH+X+Y that differ between two shots.
differ() {
    convert "$work/$1.png" -crop "$3" +repage "$work/a.png"
    convert "$work/$2.png" -crop "$3" +repage "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1
}
# The start room, not an empty window: many shades.
room_shown() { shot start && [ "$(convert "$work/start.png" -format %k info:)" -gt 30 ]; }
wait_for "$limit" room_shown || fail "the window does not show the start room"

# The last whole line of the trace (the last one may still be written).
last_line() { tail -n 2 "$work/trace.jsonl" | head -n 1; }
companion_states() {
    last_line | sed -n 's/.*"companions":\[\([^]]*\)\].*/\1/p' | grep -o '"state":[0-9]*' | cut -d: -f2 | tr '\n' ' '
}
player() { last_line | sed -n "s/.*\"player\":{[^}]*\"$1\":\([-0-9.]*\).*/\1/p"; }
states_are() { companion_states | grep -Eq "$1"; }
# Holds KEY down until the command after it succeeds: a frame that misses a
# short press cannot miss a held key.
hold_until() {
    key=$1; shift
    xdotool keydown "$key"
    wait_for "$limit" "$@"; held=$?
    xdotool keyup "$key"
    return $held
}

# Call the companions (V) until all three follow or stand by.
hold_until v states_are '^([12] ){3}$' || fail "the companions did not follow the call: $(companion_states)"
# The hero (96 x 96 at window (344, 264)) walks down and out of its place, the party behind it.
start_y=$(player y)
walked_away() { awk -v a="$(player y)" -v b="$start_y" 'BEGIN { exit !(a - b > 60) }'; }
hold_until Down walked_away || fail "the hero did not walk down: y $(player y), from $start_y"
hero_moved() { shot walked && [ "$(differ start walked 96x96+344+264)" -gt 1000 ]; }
wait_for "$limit" hero_moved || fail "the hero's place did not change on the screen after walking"

shot aimed || fail "cannot capture the window"
# Swing facing each way in turn until one launches a companion.
facing_is() { [ "$(player facing)" = "$1" ]; }
swinging() { [ "$(player swinging)" = 1 ]; }
swing_over() { [ "$(player swinging)" = 0 ]; }
# Whether a trace line from line $1 on has a companion flying (state 4).
flown_since() {
    tail -n +"$1" "$work/trace.jsonl" | sed -n 's/.*"companions":\[\([^]]*\)\].*/\1/p' | grep -q '"state":4[,}]'
}
launched=no
for way in "Down 0" "Left 3" "Up 2" "Right 1"; do
    set -- $way
    hold_until "$1" facing_is "$2" || fail "the hero did not turn $1: facing $(player facing)"
    from=$(wc -l < "$work/trace.jsonl")
    hold_until c swinging || fail "C did not swing"
    wait_for "$limit" swing_over || fail "the swing did not end"
    if flown_since "$from"; then launched=yes; break; fi
done
[ "$launched" = yes ] || fail "no swing launched a companion: $(companion_states)"
window_changed() { shot launched && [ "$(differ aimed launched 800x600+0+0)" -gt 500 ]; }
wait_for "$limit" window_changed || fail "the window did not change after the launch"

xdotool keydown Escape
wait_exit "$pid" "$limit" || fail "Esc did not end the game"
xdotool keyup Escape
[ "$rc" = 0 ] || fail "Esc exited $rc"
echo "play test passed"
