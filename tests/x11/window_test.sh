#!/bin/sh
# The real window: its title, its client size, the second start and the close button.
# The demo beside it: a title and a single-instance lock of its own.
# usage: window_test.sh RAPITUM X11_CLOSE ELDEMO   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
rapitum=$1; closer=$2; eldemo=$3
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"

"$rapitum" & first=$!
id=$(wait_stable_window "$first") || fail "no window appeared"

title=$(xprop -id "$id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$title" = "ラピトゥム！" ] || fail "title is '$title'"
geometry=$(xwininfo -id "$id" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geometry" = "800x600" ] || fail "client is $geometry"

"$rapitum" 2>"$work/second.err" & second=$!
wait_exit "$second" 10 || fail "second start did not end"
[ "$rc" = 0 ] || fail "second start exited $rc"
grep -q "^rapitum: ラピトゥム！: already running; its window was brought to the front$" "$work/second.err" ||
    fail "the second start did not say it raised the first: $(cat "$work/second.err")"
kill -0 "$first" 2>/dev/null || fail "the first instance ended"

# The demo is another program: it opens its own window beside the game.
"$eldemo" 2>"$work/demo.err" & demo=$!
demo_id=$(wait_stable_window "$demo") || fail "the demo has no window beside the game: $(cat "$work/demo.err")"
demo_title=$(xprop -id "$demo_id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
[ "$demo_title" != "ラピトゥム！" ] || fail "the demo has the game's title"
"$closer" "$demo_id"
wait_exit "$demo" 10 || fail "close button did not end the demo"

"$closer" "$id"
wait_exit "$first" 10 || fail "close button did not end the program"
[ "$rc" = 0 ] || fail "close exited $rc"

# The lock died with the process: a new start gets a window again.
"$rapitum" & third=$!
id=$(wait_stable_window "$third") || fail "no window after restart"
"$closer" "$id"
wait_exit "$third" 10
[ "$rc" = 0 ] || fail "restart close exited $rc"
echo "window test passed"
