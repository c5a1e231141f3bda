#!/bin/sh
# The game in the real window, driven by real key presses: the start room
# shows, the hero walks, and a swing launches the companion beside it.
# usage: play_test.sh BUILD_DIR [SAVE_DIR]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; save=${2:-}
work=$(mktemp -d)
cd "$build" || fail "no build folder"
./rapitum & pid=$!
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

# The hero (96 x 96 at window (344, 264)) walks down and out of its place.
xdotool keydown Down; sleep 1.0; xdotool keyup Down
sleep 0.3; shot walked
moved=$(differ start walked 96x96+344+264)
[ "$moved" -gt 1000 ] || fail "the hero's place changed by $moved pixels after walking"

# Back up, a few steps left (companion 0 now stands in the swing's reach),
# and the swing: the companion flies left until the tree stops it.
xdotool keydown Up; sleep 1.0; xdotool keyup Up
xdotool keydown Left; sleep 0.3; xdotool keyup Left
sleep 0.3; shot aimed
xdotool keydown c; sleep 0.1; xdotool keyup c
sleep 2.0; shot launched
landed=$(differ aimed launched 150x56+110+256)
[ "$landed" -gt 200 ] || fail "nothing landed left of it ($landed pixels changed)"
left=$(differ aimed launched 30x40+288+262)
[ "$left" -gt 200 ] || fail "the companion's place did not change ($left pixels)"

xdotool key Escape
wait_exit "$pid" 10 || fail "Esc did not end the game"
[ "$rc" = 0 ] || fail "Esc exited $rc"
echo "play test passed"
