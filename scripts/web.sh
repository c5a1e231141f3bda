#!/bin/sh
# The browser build: installs Emscripten, Chromium and the fonts from Debian,
# builds the native data (build/), then the pages and the Node runner into
# build-web/.
#   scripts/web.sh               build
#   scripts/web.sh --serve [PORT] serve build-web/ on localhost (default 8000)
#   scripts/web.sh --test        build, then run the tests in Node and headless Chromium
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web"
native="${RAPITUM_NATIVE_BUILD:-$root/build}"

if [ "${1:-}" = --serve ]; then
    port="${2:-8000}"
    echo "serving $out on http://localhost:$port/ (index.html: the game, eldemo.html: the demo)"
    cd "$out" && exec python3 -m http.server --bind 127.0.0.1 "$port"
fi

need=""
for p in emscripten chromium python3-websocket fonts-ipafont-gothic fonts-ipafont-mincho googletest nodejs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
# A node of its own on the PATH does as well as Debian's.
if command -v node >/dev/null; then need=$(echo "$need" | sed 's/ nodejs//'); fi
if [ -n "$need" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    echo "installing:$need"
    $sudo apt-get update -q
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $need
fi
# em++'s optimiser runs in node and needs Debian's acorn, which a node not
# from Debian does not look for.
export NODE_PATH=/usr/share/nodejs
jobs="${RAPITUM_JOBS:-$(nproc)}"

# The data and the CP932 tables come from the native generators.
[ -f "$native/CMakeCache.txt" ] || cmake -S "$root" -B "$native" -G Ninja >/dev/null
cmake --build "$native" -j "$jobs" --target game_data demo_data icons cp932_tables

# What the programs read, staged as they find it beside them: the game's
# pictures and stage, the demo's folder (without the native build's own files).
stage="$out/cmake/stage"
# A stamp newer than every staged file tells the link nothing changed.
restamp() {
    if [ ! -f "$1.stamp" ] || [ -n "$(find "$1" -newer "$1.stamp" | head -1)" ]; then touch "$1.stamp"; fi
}
game_files="$native/BMP $native/map01_data.txt $native/map01_zk.txt $native/map01_teki.txt $native/stagedata.txt $native/icon.bmp"
mkdir -p "$stage/rapitum" "$stage/eldemo/demo"
# shellcheck disable=SC2086
cp -ru $game_files "$stage/rapitum/"
for f in "$native"/demo/*; do
    case "$f" in */CMakeFiles|*.cmake|*.cpp) continue ;; esac
    cp -ru "$f" "$stage/eldemo/demo/"
done
restamp "$stage/rapitum"
restamp "$stage/eldemo"
# Node reads the game's data from the real folder beside its script.
mkdir -p "$out/node" "$out/fonts"
# shellcheck disable=SC2086
cp -ru $game_files "$out/node/"
# The IPA fonts as the pages' web fonts, with their licence.
cp -u /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf "$out/fonts/"
cp -u /usr/share/doc/fonts-ipafont-gothic/copyright "$out/fonts/LICENSE"

# GoogleTest from Debian's sources, built for the page: the backend
# conformance suite runs there.
gtest="$out/gtest"
if [ ! -f "$gtest/install/lib/libgtest.a" ]; then
    emcmake cmake -S /usr/src/googletest -B "$gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF \
        -Dgtest_disable_pthreads=ON -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest" -j "$jobs" --target install >/dev/null
fi

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DRAPITUM_WERROR=ON -DRAPITUM_DATA_FOLDER="$native" -DGTest_DIR="$gtest/install/lib/cmake/GTest" >/dev/null
cmake --build "$out/cmake" -j "$jobs"

if [ "${1:-}" = --test ]; then
    exec /usr/bin/python3 "$root/tests/web/web_test.py" "$out" "$native"
fi
