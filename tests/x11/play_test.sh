#!/bin/sh
# The game in the real window, driven by real key presses: the start room
# shows, the hero walks, and a swing launches the companion beside it.
# usage: play_test.sh BUILD_DIR [SAVE_DIR]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; save=${2:-}
work=$(mktemp -d)
cd "$build" || fail "no build folder"
./rapitum --trace "$work/trace.jsonl" & pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
id=$(wait_stable_window "$pid") || fail "no window appeared"
xdotool windowfocus --sync "$id" || fail "cannot focus the window"

shot() {
    import -window "$id" "$work/$1.png" || fail "cannot capture $1"
    if [ -n "$save" ]; then cp "$work/$1.png" "$save/play_$1.png"; fi
}
# Pixels of region WxH+X+Y that differ between two shots.
differ() {
    convert "$work/$1.png" -crop "$3" +repage "$work/a.png"
    convert "$work/$2.png" -crop "$3" +repage "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1
}

sleep 0.5; shot start
# The start room, not an empty window: many shades.
colours=$(convert "$work/start.png" -format %k info:)
[ "$colours" -gt 30 ] || fail "the window shows $colours colours"

# Call the companions (V), let them take their places around the hero, then
# swing (C) facing each way in turn until one is launched: the trace of the
# running game says when, so the test does not hang on the frame rate.
companion_states() {
    tail -n 2 "$work/trace.jsonl" | head -n 1 | sed -n 's/.*"companions":\[\([^]]*\)\].*/\1/p' |
        grep -o '"state":[0-9]*' | cut -d: -f2 | tr '\n' ' '
}
wait_states() {   # $1: a grep pattern over "s0 s1 s2 "; $2: tenths of a second
    i=0
    while [ "$i" -lt "$2" ]; do
        companion_states | grep -Eq "$1" && return 0
        sleep 0.1; i=$((i + 1))
    done
    return 1
}
# A key is read once a frame: hold each press long enough for frames to see it.
press() { xdotool keydown "$1"; sleep "${2:-0.2}"; xdotool keyup "$1"; }
# A loaded machine may drop a frame's look at the key: call again until all follow.
calls=0
until wait_states '^([12] ){3}$' 20; do
    calls=$((calls + 1))
    [ "$calls" -le 5 ] || fail "the companions did not follow the call: $(companion_states)"
    press v
done
# The hero (96 x 96 at window (344, 264)) walks down and out of its place,
# the party behind it.
press Down 1.0
sleep 0.3; shot walked
moved=$(differ start walked 96x96+344+264)
[ "$moved" -gt 1000 ] || fail "the hero's place changed by $moved pixels after walking"

shot aimed
launched=no
for facing in Down Left Up Right; do
    press "$facing" 0.1; sleep 0.2
    press c
    if wait_states '(^| )4 ' 15; then launched=yes; break; fi
done
[ "$launched" = yes ] || fail "no swing launched a companion: $(companion_states)"
sleep 1.5; shot launched
changed=$(differ aimed launched 800x600+0+0)
[ "$changed" -gt 500 ] || fail "the window did not change after the launch ($changed pixels)"

xdotool key Escape
wait_exit "$pid" 10 || fail "Esc did not end the game"
[ "$rc" = 0 ] || fail "Esc exited $rc"
echo "play test passed"
