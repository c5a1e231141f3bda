#!/bin/sh
# Installs what is missing, builds, and starts the game in its build folder
# (the pictures and the stage files are made there by the build).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$(nproc)"
cd "$root/build"
exec ./rapitum "$@"
