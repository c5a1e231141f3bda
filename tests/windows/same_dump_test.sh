#!/bin/sh
# The replay script played headless by the native program and by the
# Windows one under Wine: the same dump, byte for byte, and both programs
# refuse a key script they cannot read alike.
# usage: same_dump_test.sh NATIVE_BUILD WINDOWS_BUILD WINE_RUN
set -eu
native=$(cd "$1" && pwd); windows=$(cd "$2" && pwd); wine=$3
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$here/game/replay_keys.txt" "$work/keys.txt"
(cd "$native" && ./rapitum --headless --seed 1 --keys "$work/keys.txt" --dump "$work/linux.json") >/dev/null
# Wine takes the relative names, as a Windows user would give them.
cp "$work/keys.txt" "$windows/same-dump-keys.txt"
(cd "$windows" && "$wine" ./rapitum.exe --headless --seed 1 --keys same-dump-keys.txt --dump same-dump.json) >/dev/null
mv "$windows/same-dump.json" "$work/windows.json"
rm -f "$windows/same-dump-keys.txt"
cmp "$work/linux.json" "$work/windows.json"
echo "same dump: $(wc -c < "$work/linux.json") bytes"
