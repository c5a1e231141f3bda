#!/bin/sh
# The replay script played headless by the native program and by the
# Windows one under Wine, its files in a folder of Japanese name: the same
# dump, byte for byte.
# usage: same_dump_test.sh NATIVE_BUILD WINDOWS_BUILD WINE_RUN
set -eu
native=$(cd "$1" && pwd); windows=$(cd "$2" && pwd); wine=$3
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cp "$here/game/replay_keys.txt" "$work/keys.txt"
(cd "$native" && ./rapitum --headless --seed 1 --keys "$work/keys.txt" --dump "$work/linux.json") >/dev/null
# Wine takes the relative names, as a Windows user would give them, in a
# folder whose name lies outside the ANSI code page.
mine="$windows/リプレイ"
rm -rf "$mine"; mkdir "$mine"
cp "$work/keys.txt" "$mine/キー.txt"
(cd "$windows" && "$wine" ./rapitum.exe --headless --seed 1 --keys リプレイ/キー.txt --trace リプレイ/跡.txt \
    --dump リプレイ/ダンプ.json) >/dev/null
mv "$mine/ダンプ.json" "$work/windows.json"
test -s "$mine/跡.txt"
rm -rf "$mine"
cmp "$work/linux.json" "$work/windows.json"
echo "same dump: $(wc -c < "$work/linux.json") bytes"
