#!/bin/sh
# A picture drawn keyed, opaque and clipped over a filled background shows in
# the real window, on a 16-bit and on a 32-bit display.
# usage: draw_screenshot_test.sh DRAW_SHOW X11_CLOSE [SAVE.png]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1; closer=$2; save=${3:-}
work=$(mktemp -d); pid=""
# A program left running would keep its instance lock on this display number.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/BMP"
cp "$show" "$work/draw_show"
cd "$work"

check_window_at_depths draw_show "$closer" "$save" "the draws"
echo "draw screenshot test passed"
