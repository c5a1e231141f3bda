#!/bin/sh
# Full screen on a 1920 x 1080 screen, under a window manager: the picture at
# 1.8x (1440 x 1080), sharp, with bars left and right; and a window asked to
# start at 2x (1600 x 1200, taller than the screen) starts at what fits.
# usage: desktop_fit_test.sh DESKTOP_SHOW   (run under with_xvfb.sh at 1920x1080)
set -u
show=$1
. "$(dirname "$0")/lib.sh"
start_desktop_session fit
cd "$work" || fail "no work folder"

"$show" --start 1 yes >"$work/out" 2>"$work/err" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
i=0
while [ $i -lt 50 ]; do
    if import -window root -depth 8 "ppm:$work/screen.ppm" 2>/dev/null &&
       "$show" --check-scaled "$work/screen.ppm" 1920 1080 fit 2>"$work/check"; then break; fi
    sleep 0.1; i=$((i + 1))
done
[ $i -lt 50 ] || fail "full screen is not 1440 x 1080 with bars: $(cat "$work/check")"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""

"$show" --start 2 no >"$work/out" 2>"$work/err" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 800x600 ] || fail "scale 2 on a 1920 x 1080 screen opened $size"
kill "$pid"; wait "$pid" 2>/dev/null; pid=""
echo ok
