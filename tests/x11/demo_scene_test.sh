#!/bin/sh
# A demo scene after FRAMES frames: the real window and the headless backend
# present the same pixels.
# usage: demo_scene_test.sh BUILD_DIR PNG_COMPARE SCENE FRAMES   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; compare=$2; scene=$3; frames=$4
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
./eldemo --headless --seed 1 --scene "$scene" --frames "$frames" --screenshot "$work/headless.png" ||
    fail "headless run failed"
# A window run that ends at once without a frame has, as far as we can
# tell, met a copy still ending on an earlier server of the same display
# number (busy machines run many), whose single-instance lock it handed
# over to. It is tried again.
tries=0
while :; do
    ./eldemo --seed 1 --scene "$scene" --frames "$frames" --screenshot "$work/sdl.png" 2>"$work/sdl.log" ||
        fail "window run failed: $(cat "$work/sdl.log")"
    [ -s "$work/sdl.png" ] && break
    tries=$((tries + 1))
    [ "$tries" -lt 3 ] || fail "the window run wrote no screenshot on $DISPLAY: $(cat "$work/sdl.log"); locks: $(ss -xap 2>/dev/null | grep "rapitum.lock" | tr -s " \n" " ")"
    sleep 1
done
"$compare" "$work/headless.png" "$work/sdl.png" || fail "the two frames of scene $scene differ"
echo "demo scene $scene: the window shows the headless frame"
