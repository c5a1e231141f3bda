#!/bin/sh
# The window under a window manager (openbox): resizable, 2x with black bars
# at 1800 x 1300, the mouse mapped through the scale, Alt+Enter in and out of
# full screen, F12 saving exactly the presented picture, the class rapitum
# and the generator's icon.
set -u
show=$1; closer=$2; compare=$3; icon=$4
. "$(dirname "$0")/lib.sh"
start_desktop_session desktop
cd "$work" || fail "no work folder"

"$show" --frame-out "$work/frame.png" "$icon" >"$work/out" 2>"$work/err" & pid=$!
id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
xprop -id "$id" WM_CLASS | grep -q '"rapitum"' || fail "class: $(xprop -id "$id" WM_CLASS)"
xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "no 64-pixel icon: $(xprop -id "$id" _NET_WM_ICON | head -n 2)"

# Resizable: the window manager takes a new size, and the picture follows it.
xdotool windowsize --sync "$id" 1800 1300 2>/dev/null || xdotool windowsize "$id" 1800 1300
i=0
while [ $i -lt 50 ]; do
    size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$size" = 1800x1300 ] && break
    sleep 0.1; i=$((i + 1))
done
[ "$size" = 1800x1300 ] || fail "the window did not take 1800 x 1300 (it is $size)"
# Until a capture of the window shows the picture at 2x with its bars.
wait_scaled() {
    i=0
    while [ $i -lt 50 ]; do
        if import -window "$id" -depth 8 "ppm:$work/big.ppm" 2>/dev/null &&
           "$show" --check-scaled "$work/big.ppm" 1800 1300 2>"$work/check"; then return 0; fi
        sleep 0.1; i=$((i + 1))
    done
    return 1
}
wait_scaled || fail "not 2x with bars: $(cat "$work/check")"

# A click at client (123, 77) lands, at 2x with bars of 100 and 50, at (346, 204).
xdotool mousemove --window "$id" 346 204 click 1
i=0
while [ $i -lt 30 ] && ! grep -q '^click' "$work/out"; do sleep 0.1; i=$((i + 1)); done
grep -q '^click 123 77$' "$work/out" || fail "the click reached the framework as: $(grep click "$work/out")"

# Alt+Enter enters full screen and leaves it again.
xdotool windowfocus --sync "$id" 2>/dev/null
xdotool key --window "$id" alt+Return
i=0
while [ $i -lt 30 ] && ! xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN; do sleep 0.1; i=$((i + 1)); done
xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN || fail "Alt+Enter did not enter full screen"
xdotool key --window "$id" alt+Return
i=0
while [ $i -lt 30 ] && xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN; do sleep 0.1; i=$((i + 1)); done
xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN && fail "Alt+Enter did not leave full screen"
# The frames presented while the window finds its place again may differ
# from the last one, which the F12 picture is compared with.
wait_scaled || fail "not 2x with bars after full screen: $(cat "$work/check")"

# F12: a PNG under the pictures folder, the same picture the layer presented.
xdotool key --window "$id" F12
i=0
while [ $i -lt 50 ] && ! grep -q 'screenshot' "$work/out"; do sleep 0.1; i=$((i + 1)); done
shot=$(sed -n 's/^.*: screenshot //p' "$work/out" | head -n 1)
# The stand-in sets no name: its folder is named after its file.
case $shot in "$HOME"/Pictures/desktop_show/*.png) ;; *) fail "F12 saved: '$shot' ($(cat "$work/out"))" ;; esac
"$closer" "$id"
wait_exit "$pid" 10 || fail "close did not end the program"
pid=""
[ "$rc" = 0 ] || fail "exit code $rc: $(cat "$work/err")"
"$compare" "$shot" "$work/frame.png" || fail "the F12 picture is not the presented frame"
echo ok
