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

for depth in 16 32; do
    RAPITUM_DEPTH=$depth ./draw_show & pid=$!
    id=$(wait_stable_window "$pid") || fail "no window appeared (depth $depth)"
    # The first frames may still be on their way to the screen.
    i=0; shown=no
    while [ "$i" -lt 50 ]; do
        if import -window "$id" -depth 8 "ppm:shot.ppm" 2>/dev/null && ./draw_show --check shot.ppm 2>check.log; then
            shown=yes; break
        fi
        sleep 0.1; i=$((i + 1))
    done
    [ "$shown" = yes ] || fail "the window does not show the draws (depth $depth): $(cat check.log)"
    if [ -n "$save" ] && [ "$depth" = 16 ]; then import -window "$id" "$save" || fail "cannot save $save"; fi
    "$closer" "$id"
    wait_exit "$pid" 10 || fail "close did not end the program (depth $depth)"
    [ "$rc" = 0 ] || fail "exit code $rc (depth $depth)"
    pid=""
done
echo "draw screenshot test passed"
