#!/bin/sh
# The settings file's window start, under a window manager: "scale = 2" opens
# the game's window at 1600 x 1200, "fullscreen = yes" opens it full screen.
# usage: desktop_start_test.sh RAPITUM X11_CLOSE   (run under with_xvfb.sh)
set -u
rapitum=$1; closer=$2
. "$(dirname "$0")/lib.sh"
start_desktop_session start
mkdir -p "$XDG_CONFIG_HOME/rapitum"
cd "$(dirname "$rapitum")" || fail "no build folder"

start() {   # $1: the settings file's text
    printf '%s\n' "$1" >"$XDG_CONFIG_HOME/rapitum/settings.conf"
    "$rapitum" 2>"$work/err" & pid=$!
    id=$(wait_stable_window "$pid") || fail "no window appeared: $(cat "$work/err")"
}
stop() {
    "$closer" "$id"
    wait_exit "$pid" 10 || fail "close did not end the game"
    pid=""
}

start "scale = 2"
size=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = 1600x1200 ] || fail "scale = 2 opened $size"
stop

start "fullscreen = yes"
i=0
while [ $i -lt 30 ] && ! xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN; do sleep 0.1; i=$((i + 1)); done
xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN || fail "fullscreen = yes did not start in full screen"
stop
grep -q "ignored" "$work/err" && fail "a good settings file was reported: $(cat "$work/err")"
echo ok
