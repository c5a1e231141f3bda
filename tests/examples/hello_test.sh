#!/bin/sh
# Installs the framework from this build into a prefix of its own, builds
# examples/hello against that prefix alone, and runs it headless: the
# screenshot shows the picture's four colours and the line of text, and
# Space plays its sound.
# usage: hello_test.sh BUILD_DIR SOURCE_DIR CXX PNG_PROBE
set -eu
build=$1; source=$2; cxx=$3; probe=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" --component Development >/dev/null
cp -r "$source/examples/hello" "$work/hello"
cmake -S "$work/hello" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
# Nothing of the source tree may be needed: the include path is the prefix's.
if grep -q -- "-I$source" "$work/build/build.ninja"; then echo "the example saw the source tree"; exit 1; fi
cd "$work/build"
printf '2 Space down\n3 Space up\n' > keys.txt
./hello --headless --frames 30 --keys keys.txt --screenshot shot.png --audio-out heard.wav
# The picture at (336, 236): red, green / blue, yellow quarters; the text
# white on its dark blue band from (330, 390).
"$probe" shot.png at 360 260 ff0000 at 440 260 00ff00 at 360 340 0000ff at 440 340 ffff00 \
    count 330 390 460 404 ffffff 40 count 330 390 460 404 000080 40
# Space played the sound: the card was given more than silence.
heard=$(tail -c +45 heard.wav | tr -d '\000' | wc -c)
[ "$heard" -gt 1000 ] || { echo "Space played no sound ($heard non-zero bytes)"; exit 1; }
# And the same program through pkg-config.
flags=$(PKG_CONFIG_PATH=$(echo "$work"/prefix/lib/*/pkgconfig "$work"/prefix/lib/pkgconfig | tr " " :) pkg-config --cflags --libs elframework)
# shellcheck disable=SC2086
"$cxx" -std=c++20 -o hello_pc "$work/hello/hello.cpp" $flags
./hello_pc --headless --frames 2
echo "hello example passed"
