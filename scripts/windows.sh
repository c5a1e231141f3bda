#!/bin/sh
# The Windows build, made on Linux: installs the MinGW-w64 cross compiler,
# Wine, Xvfb and GoogleTest's sources from Debian, builds a native build's
# data generators (build/, as the test script does), cross-builds the game,
# the demo, the framework's libraries and the tests into build-windows/,
# runs the tests there under Wine, and packs
# build-windows/rapitum-<version>-win64.zip.
# usage: scripts/windows.sh [--no-tests]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tests=yes
[ "${1:-}" = --no-tests ] && tests=no
jobs=${JOBS:-$(nproc)}
need="g++-mingw-w64-x86-64-posix wine xvfb googletest libz-mingw-w64-dev"
missing=""
for p in $need; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
    sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y $missing >/dev/null
fi
native=$root/build
out=$root/build-windows
# The native generators make the data; the native replay_hashes compares.
[ -f "$native/CMakeCache.txt" ] || cmake -S "$root" -B "$native" -G Ninja -DRAPITUM_WERROR=ON >/dev/null
cmake --build "$native" -j "$jobs" --target rapitum-datagen eldemo-datagen replay_hashes rapitum
# GoogleTest for MinGW from Debian's sources, once per build folder.
gtest=$out/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/install" -Dgtest_disable_pthreads=OFF >/dev/null
    cmake --build "$gtest/build" -j "$jobs" --target install >/dev/null
fi
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DRAPITUM_HOST_BUILD="$native" -DGTest_DIR="$gtest/install/lib/cmake/GTest" -DRAPITUM_WERROR=ON >/dev/null
# The first program run in a new prefix makes it; the tests (and the listing
# of their cases at build time) start many at once, so it is made first, alone.
WINEPREFIX="$out/wine-prefix" WINEDEBUG=-all wineboot --init >/dev/null 2>&1
WINEPREFIX="$out/wine-prefix" wineserver -w
cmake --build "$out" -j "$jobs"
cmake --build "$out" --target win_zip
[ "$tests" = yes ] || exit 0
status=0
# Every suite, less the few cases that hold Linux's own behaviour
# (tests/CMakeLists.txt names them); the shell scripts' tests drive the
# Linux programs and stay the native build's.
ctest --test-dir "$out" -j "$jobs" --output-on-failure || status=1
for prefix in "$out"/wine-prefix*; do WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; done
exit $status
