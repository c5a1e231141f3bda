#!/bin/sh
# Runs a command under an Xvfb of its own (a free display number), so tests
# that need a real display can run in parallel and leave nothing behind.
set -eu
fifo_dir=$(mktemp -d)
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/fd" 2>"$fifo_dir/xvfb.log" &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$fifo_dir"; }
trap cleanup EXIT INT TERM
read -r display < "$fifo_dir/fd" || { cat "$fifo_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
# Xvfb has no GPU: the software renderer draws the same on every machine,
# and no GL driver is loaded behind the program's back.
export SDL_RENDER_DRIVER=software
# SDL loads the X11 client libraries at run time and unloads them at exit;
# what they keep for the process then has no module LSan could name. The
# headless tests check our own code for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$@"
