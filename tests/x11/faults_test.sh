#!/bin/sh
# The real window under a window manager, when the desktop does what users
# do: two starts at once, focus lost and regained, the window minimised and
# restored, no audio device, no Japanese font, the close button while a
# message box is open, a read-only program folder. Each run keeps running or
# ends with 0 as it should.
# usage: faults_test.sh BUILD_DIR X11_CLOSE   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
build=$1; closer=$2
work=$(mktemp -d); pid=""; other=""; wm=""
trap 'for p in $pid $other; do pkill -9 -P "$p" 2>/dev/null; kill -9 "$p" 2>/dev/null; done; [ -n "$wm" ] && kill "$wm" 2>/dev/null; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
start_window_manager "$work/openbox.log"
cd "$build" || fail "no build folder"
lines() { wc -l < "$1" 2>/dev/null || echo 0; }
# Running and not yet a zombie.
alive() { [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" != Z ] && kill -0 "$1" 2>/dev/null; }

# Two starts at the same moment: exactly one keeps a window, the other ends with 0.
./rapitum & pid=$!
./rapitum & other=$!
one_ended() { ! alive "$pid" || ! alive "$other"; }
wait_for 90 one_ended || fail "both of two starts kept running"
if alive "$pid"; then first=$pid; second=$other; else first=$other; second=$pid; fi
wait_exit "$second" 5 || fail "neither of two starts ended"
[ "$rc" = 0 ] || fail "the start that gave way exited $rc"
pid=$first; other=""
id=$(wait_stable_window "$pid" 90) || fail "the start that stayed has no window"
"$closer" "$id"
wait_exit "$pid" 10 || fail "close did not end the program"
pid=""

# Focus lost and regained: the game goes on while another window has the
# focus, and takes keys again when it is back.
./rapitum --trace "$work/trace.jsonl" & pid=$!
id=$(wait_stable_window "$pid" 90) || fail "no window appeared"
xmessage -geometry 300x100+0+0 "another window" & other=$!
note=""
other_window() { note=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1); [ -n "$note" ]; }
wait_for 60 other_window || fail "no other window appeared"
xdotool windowactivate --sync "$note" 2>/dev/null || xdotool windowfocus --sync "$note" || fail "cannot focus the other window"
before=$(lines "$work/trace.jsonl")
# Ten more frames, however slowly they come.
frames_run() { [ "$(lines "$work/trace.jsonl")" -ge $((before + 10)) ]; }
wait_for 60 frames_run || fail "the game stopped without the focus ($before, then $(lines "$work/trace.jsonl") frames)"
kill "$other"; other=""

# Minimised and restored: the window shows the game again (the border, which
# never changes, equals the headless frame's).
./rapitum --headless --frames 1 --seed 1 --screenshot "$work/headless.png" || fail "headless run failed"
xdotool windowminimize --sync "$id" || fail "cannot minimise"
hidden() { ! xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; }
wait_for 60 hidden || fail "the window still shows after the minimise"
alive "$pid" || fail "the game ended when minimised"
xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowmap --sync "$id" || fail "cannot restore"
xdotool windowfocus --sync "$id" || fail "cannot focus the game again"
border_shown() {
    import -window "$id" -depth 8 "$work/shot.png" 2>/dev/null &&
        [ "$(compare -metric AE "$work/shot.png[800x12+0+0]" "$work/headless.png[800x12+0+0]" null: 2>&1)" = 0 ]
}
wait_for 60 border_shown || fail "after the restore the window does not show the border"
before=$(lines "$work/trace.jsonl")
wait_for 60 frames_run || fail "no frames after the restore"
xdotool key --window "$id" Escape
wait_exit "$pid" 10 || fail "Esc after the focus came back did not end the game"
[ "$rc" = 0 ] || fail "Esc exited $rc"
pid=""

# No audio device and no Japanese font: the game runs its frames and ends with 0.
SDL_AUDIODRIVER=none-such ./rapitum --frames 60 2>"$work/audio.log" & pid=$!
wait_exit "$pid" 60 || fail "without an audio device the game hung"
[ "$rc" = 0 ] || fail "without an audio device the game exited $rc: $(cat "$work/audio.log")"
mkdir "$work/nofonts"
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s/cache</cachedir></fontconfig>\n' \
    "$work/nofonts" "$work" > "$work/fonts.conf"
FONTCONFIG_FILE="$work/fonts.conf" ./rapitum --frames 60 2>"$work/font.log" & pid=$!
wait_exit "$pid" 60 || fail "without fonts the game hung"
[ "$rc" = 0 ] || fail "without fonts the game exited $rc: $(cat "$work/font.log")"
pid=""

# The close button while a message box is open (a picture is missing): the
# game ends with 0, at once or once the box is answered.
mkdir "$work/prog"
cp -r rapitum BMP map01_*.txt stagedata.txt "$work/prog/" || fail "cannot copy the program"
rm "$work/prog/BMP/kake.bmp"
named() { xwininfo -root -tree 2>/dev/null | awk -v n="\"$1\":" '$2 == n {print $1; exit}'; }
# A game of an earlier case still ending on this display would hold the
# single-instance lock and send this start away, and a box it left would be
# taken for this one's: end any first, with its children (the box's helper).
leftovers() {
    for p in $(pgrep -x rapitum); do
        if tr '\0' '\n' < "/proc/$p/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
            echo "a game of an earlier case still ran ($p): ended" >&2
            pkill -9 -P "$p" 2>/dev/null; kill -9 "$p" 2>/dev/null
        fi
    done
    # Nor may a key of an earlier case still read as held: Esc would end the
    # start and answer its box at once.
    xdotool keyup Escape keyup Return 2>/dev/null || true
}
leftovers
gone() { [ -z "$(named "エラー発生")" ] && [ -z "$(named "ラピトゥム！")" ]; }
wait_for 60 gone || fail "a box or a game window of an earlier case stays on the display"
(cd "$work/prog" && exec ./rapitum) >"$work/box.out" 2>"$work/box.err" & pid=$!
box=""; main=""
box_shown() { box=$(named "エラー発生"); [ -n "$box" ]; }
# The game's window by its title, or by its process where the title is not yet set.
main_shown() {
    main=$(named "ラピトゥム！")
    [ -n "$main" ] || main=$(xdotool search --pid "$pid" 2>/dev/null | grep -vx "$((box))" | head -n 1 || true)
    [ -n "$main" ]
}
wait_for 90 box_shown || fail "no message box for the missing picture: $(tail -n 2 "$work/box.err" | tr '\n' ' ')"
wait_for 90 main_shown || fail "no game window behind the message box: $(tail -n 2 "$work/box.err" | tr '\n' ' ')"
"$closer" "$main"
# Ended at once, or waiting for the box: answered, it ends.
if alive "$pid"; then
    xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key Return 2>/dev/null
fi
wait_exit "$pid" 60 || fail "the close and the answered box did not end the game"
[ "$rc" = 0 ] || fail "close during a message box exited $rc"
pid=""

# A read-only program folder: the game runs its frames, ends with 0 and writes
# nothing there (what it keeps goes to the user's folders). Root may write
# anywhere, so as root the run is made as the user nobody.
mkdir "$work/ro" "$work/home"
cp -r rapitum BMP map01_*.txt stagedata.txt "$work/ro/" || fail "cannot copy the program"
chmod 755 "$work"; chmod -R a+rX,a-w "$work/ro"
as=""
if [ "$(id -u)" = 0 ]; then chown 65534:65534 "$work/home"; as="setpriv --reuid=65534 --regid=65534 --clear-groups"; fi
before=$(cd "$work/ro" && find . -exec stat -c '%n %s %Y' {} + | sort | md5sum)
(cd "$work/ro" && HOME="$work/home" XDG_RUNTIME_DIR="" exec $as ./rapitum --frames 60) >"$work/ro.log" 2>&1 & pid=$!
wait_exit "$pid" 60 || fail "in a read-only folder the game hung"
[ "$rc" = 0 ] || fail "in a read-only folder the game exited $rc: $(tail -n 5 "$work/ro.log")"
after=$(cd "$work/ro" && find . -exec stat -c '%n %s %Y' {} + | sort | md5sum)
[ "$before" = "$after" ] || fail "the game changed its read-only folder"
pid=""
echo "faults test passed"
