#!/bin/sh
# Formatted lines as white gothic on dark blue bands of exactly their text
# cells, and a paragraph wrapped in a box, on a 16-bit and a 32-bit display.
# usage: text_screenshot_test.sh TEXT_SHOW X11_CLOSE [SAVE.png]   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1; closer=$2; save=${3:-}
work=$(mktemp -d); pid=""
# A program left running would keep its instance lock on this display number.
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
cp "$show" "$work/text_show"
cd "$work"

check_window_at_depths text_show "$closer" "$save" "the text"
echo "text screenshot test passed"
