#!/bin/sh
# Presents wait for the display's refresh (the renderer's vertical sync) only
# while frame pacing is off.
# usage: vsync_switch_test.sh SHELL_SHOW   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1
out=$(mktemp); trap 'rm -f "$out"' EXIT
"$show" vsync > "$out" || fail "shell_show vsync exited $?"
expected=$(printf 'pacing on: 0\npacing off: 1\npacing on again: 0')
[ "$(cat "$out")" = "$expected" ] || fail "got: $(cat "$out")"
echo "vsync switch test passed"
