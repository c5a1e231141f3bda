#!/bin/sh
# The system scene counts the demo's starts in a value file beside the
# program: a count goes up by one, a file without a number starts it again,
# and one already at the top of the range stays there instead of wrapping.
# usage: start_count_test.sh ELDEMO
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that its program folder (and value file) is the test's.
cp "$1" "$work/eldemo"
check() {
    if [ -n "$1" ]; then printf '%s' "$1" >"$work/demo_starts.dat"; else rm -f "$work/demo_starts.dat"; fi
    "$work/eldemo" --headless --frames 2 --scene system >/dev/null 2>"$work/stderr" ||
        { cat "$work/stderr"; echo "the demo failed with the count '$1'"; exit 1; }
    got=$(cat "$work/demo_starts.dat")
    [ "$got" = "$2" ] || { echo "count '$1' became '$got', not '$2'"; exit 1; }
}
check "" 1
check 41 42
check abc 1
check 2147483647 2147483647

# Installed (<prefix>/bin with its data in <prefix>/share/rapitum), the count
# goes to the user's data folder named after the demo, never beside the
# program, even when the program's folder could be written (root).
mkdir -p "$work/usr/bin" "$work/usr/share/rapitum" "$work/home"
cp "$1" "$work/usr/bin/eldemo-copy"
(cd / && XDG_DATA_HOME="$work/home/data" "$work/usr/bin/eldemo-copy" --headless --frames 2 --scene system \
    >/dev/null 2>"$work/stderr") || { cat "$work/stderr"; echo "the installed demo failed"; exit 1; }
[ -z "$(ls -A "$work/usr/share/rapitum")" ] || { echo "written beside the program: $(ls "$work/usr/share/rapitum")"; exit 1; }
[ "$(cat "$work/home/data/eldemo/demo_starts.dat")" = 1 ] || { echo "no count in the user's eldemo folder"; exit 1; }
echo "start count passed"
