#!/bin/sh
# A demo scene after FRAMES frames: the real window and the headless backend
# present the same pixels. SAVE.png, when given, keeps the window's frame.
# usage: demo_scene_test.sh BUILD_DIR PNG_COMPARE SCENE FRAMES [SAVE.png]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; compare=$2; scene=$3; frames=$4; save=${5:-}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
./eldemo --headless --seed 1 --scene "$scene" --frames "$frames" --screenshot "$work/headless.png" ||
    fail "headless run failed"
./eldemo --seed 1 --scene "$scene" --frames "$frames" --screenshot "$work/sdl.png" || fail "window run failed"
"$compare" "$work/headless.png" "$work/sdl.png" || fail "the two frames of scene $scene differ"
if [ -n "$save" ]; then cp "$work/sdl.png" "$save" || fail "cannot save $save"; fi
echo "demo scene $scene: the window shows the headless frame"
