#!/bin/sh
# Formatted lines as white gothic on dark blue bands of exactly their text
# cells, and a paragraph wrapped in a box, on a 16-bit and a 32-bit display.
# usage: text_screenshot_test.sh TEXT_SHOW X11_CLOSE [SAVE.png]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1; closer=$2; save=${3:-}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$show" "$work/text_show"
cd "$work"

for depth in 16 32; do
    RAPITUM_DEPTH=$depth ./text_show & pid=$!
    id=$(wait_stable_window "$pid") || fail "no window appeared (depth $depth)"
    i=0; shown=no
    while [ "$i" -lt 50 ]; do
        if import -window "$id" -depth 8 "ppm:shot.ppm" 2>/dev/null && ./text_show --check shot.ppm 2>check.log; then
            shown=yes; break
        fi
        sleep 0.1; i=$((i + 1))
    done
    [ "$shown" = yes ] || fail "the window does not show the text (depth $depth): $(cat check.log)"
    if [ -n "$save" ] && [ "$depth" = 16 ]; then import -window "$id" "$save" || fail "cannot save $save"; fi
    "$closer" "$id"
    wait_exit "$pid" 10 || fail "close did not end the program (depth $depth)"
    [ "$rc" = 0 ] || fail "exit code $rc (depth $depth)"
done
echo "text screenshot test passed"
