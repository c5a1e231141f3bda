#!/bin/sh
# Installs what building and playing need, builds the game and the demo (no
# tests), and starts the game in its build folder (the pictures and the
# stage files are made there by the build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" packages.txt
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target rapitum game_data icons eldemo
cd "$root/build"
exec ./rapitum "$@"
