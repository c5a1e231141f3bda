#!/bin/sh
# Runs a command under an Xvfb of its own, so tests that need a real display
# can run in parallel and leave nothing behind. The display number is drawn
# at random from a wide range rather than the lowest free one: a program of
# an earlier test still ending on a reused number would hold the program's
# single-instance lock (scoped to the display) and turn the next start away.
set -eu
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/fd"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; }
    rm -rf "$fifo_dir"
}
trap cleanup EXIT INT TERM
display=""
tries=0
while [ -z "$display" ] && [ "$tries" -lt 20 ]; do
    tries=$((tries + 1))
    n=$(( $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 30000 + 1000 ))
    # A test may ask for a larger screen (RAPITUM_XVFB_SCREEN=WxHxD).
    Xvfb ":$n" -displayfd 3 -screen 0 "${RAPITUM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo_dir/fd" 2>"$fifo_dir/xvfb.log" &
    xvfb_pid=$!
    # An Xvfb that cannot have the number ends at once, and the read sees no line.
    if read -r display < "$fifo_dir/fd"; then break; fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""; display=""
done
[ -n "$display" ] || { cat "$fifo_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
# Xvfb has no GPU: the software renderer draws the same on every machine,
# and no GL driver is loaded behind the program's back.
export SDL_RENDER_DRIVER=software
# SDL loads the X11 client libraries at run time and unloads them at exit;
# what they keep for the process then has no module LSan could name. The
# headless tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"
