#!/bin/sh
# The Windows program in a real window under Wine (run under with_xvfb.sh):
# it shows the first room as the native program draws it at the same frame
# (equal outside the text lines, which the system's fonts draw), the arrow
# keys walk the hero, and Esc ends it.
# usage: window_test.sh NATIVE_BUILD WINDOWS_BUILD WINE_RUN
set -u
. "$(dirname "$0")/../x11/lib.sh"
native=$(cd "$1" && pwd); windows=$(cd "$2" && pwd); wine=$3
work=$(mktemp -d)
cd "$windows" || fail "no build folder"
"$wine" ./rapitum.exe --trace "$work/trace.jsonl" >"$work/out.txt" 2>&1 & pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
id=""; i=0
while [ -z "$id" ] && [ "$i" -lt 600 ]; do
    for w in $(xdotool search --name '^ラピトゥム！$' 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q IsViewable && id=$w
    done
    [ -n "$id" ] || { sleep 0.1; i=$((i + 1)); }
done
[ -n "$id" ] || fail "no window appeared: $(cat "$work/out.txt")"
frame() { tail -n 2 "$work/trace.jsonl" | head -n 1 | sed -n 's/^{"frame":\([0-9]*\),.*/\1/p'; }
hero_x() { tail -n 2 "$work/trace.jsonl" | head -n 1 | sed -n 's/.*"player":{[^}]*"x":\([0-9.]*\),.*/\1/p'; }
i=0; while [ "$(frame)" = "" ] && [ "$i" -lt 300 ]; do sleep 0.1; i=$((i + 1)); done
before=$(frame)
import -window "$id" "$work/window.png" || fail "cannot capture the window"
after=$(frame)
[ -n "$before" ] && [ -n "$after" ] || fail "the running game wrote no trace"

# The text lines: the rows where the native and the Windows programs'
# headless pictures differ, blacked out in both pictures compared.
(cd "$native" && ./rapitum --headless --seed 1 --frames 1 --screenshot "$work/linux0.png") >/dev/null ||
    fail "the native program failed"
"$wine" ./rapitum.exe --headless --seed 1 --frames 1 --screenshot window-test-0.png >/dev/null 2>&1 ||
    fail "the Windows program failed headless"
mv window-test-0.png "$work/windows0.png"
compare "$work/linux0.png" "$work/windows0.png" -compose src -highlight-color white -lowlight-color black \
    "$work/differ.png" 2>/dev/null
convert "$work/differ.png" -colorspace gray -scale '1x600!' -threshold 0 -scale '800x600!' -negate "$work/keep.png"
masked() { convert "$1" "$work/keep.png" -compose Multiply -composite "$2"; }
masked "$work/window.png" "$work/window-masked.png"
# The capture fell between two frames' presents: one of them is what it shows.
f=$before; best=""
while [ "$f" -le $((after + 1)) ]; do
    (cd "$native" && ./rapitum --headless --seed 1 --frames $((f + 1)) --screenshot "$work/linux.png") >/dev/null
    masked "$work/linux.png" "$work/linux-masked.png"
    n=$(compare -metric AE "$work/window-masked.png" "$work/linux-masked.png" null: 2>&1 | cut -d' ' -f1)
    [ -z "$best" ] || [ "$n" -lt "$best" ] && best=$n
    [ "$n" = 0 ] && break
    f=$((f + 1))
done
[ "$best" = 0 ] || fail "the window differs from the native frames $before..$((after + 1)) in $best pixels outside the text lines"
masked_rows=$(convert "$work/keep.png" -scale '1x600!' -threshold 50% -format '%[fx:int(600*(1-mean))]' info:)
echo "the window shows native frame $f outside $masked_rows text rows"

# The arrow keys walk the hero.
xdotool windowfocus --sync "$id" 2>/dev/null || true
x0=$(hero_x)
i=0
while [ "$(hero_x)" = "$x0" ] && [ "$i" -lt 20 ]; do
    xdotool keydown Right; sleep 0.3; xdotool keyup Right; i=$((i + 1))
done
[ "$(hero_x)" != "$x0" ] || fail "the hero did not walk with the arrow key (x $x0)"
echo "the hero walked from x $x0 to $(hero_x)"

# Esc ends the game.
xdotool key Escape
wait_exit "$pid" 30 || fail "Esc did not end the program"
[ "$rc" = 0 ] || fail "exit code $rc after Esc"
echo "Esc ended it"
