#!/bin/sh
# Demo scenes in the real window and on the headless backend present the
# same pixels, on a 16-bit and on a 32-bit display: what the primitives
# draw, the pack pictures and the blends (5-bit tables on 16 bits, 8-bit
# channels on 32) reach the screen as the tests see them.
# usage: demo_screenshot_test.sh BUILD_DIR PNG_COMPARE SCENE...   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; compare=$2; shift 2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
for scene in "$@"; do
    for depth in 16 32; do
        RAPITUM_DEPTH=$depth ./eldemo --headless --frames 3 --seed 1 --scene "$scene" \
            --screenshot "$work/headless.png" || fail "headless run of $scene failed (depth $depth)"
        RAPITUM_DEPTH=$depth ./eldemo --frames 3 --seed 1 --scene "$scene" \
            --screenshot "$work/sdl.png" || fail "window run of $scene failed (depth $depth)"
        "$compare" "$work/headless.png" "$work/sdl.png" || fail "$scene differs in the window (depth $depth)"
    done
done
echo "demo screenshot test passed"
