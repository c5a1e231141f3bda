#!/bin/sh
# The first frame of the generated stage: the real window's backend and the
# headless one present the same pixels.
# usage: screenshot_test.sh BUILD_DIR PNG_COMPARE   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; compare=$2
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$build" || fail "no build folder"
./rapitum --headless --frames 1 --seed 1 --screenshot "$work/headless.png" || fail "headless run failed"
./rapitum --frames 1 --seed 1 --screenshot "$work/sdl.png" || fail "window run failed"
"$compare" "$work/headless.png" "$work/sdl.png" || fail "the two frames differ"
echo "screenshot test passed"
