#!/bin/sh
# Installs what is missing, builds, and runs every test twice: a normal build
# and one under AddressSanitizer + UndefinedBehaviorSanitizer; then the sound
# and music tests under ThreadSanitizer; then the browser build and its tests
# in Node and headless Chromium (scripts/web.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
status=0
for variant in build build-asan; do
    # Benchmarks are built once, in the plain build; the sanitized one only tests.
    if [ "$variant" = build-asan ]; then sanitize=ON; bench=OFF; else sanitize=OFF; bench=ON; fi
    echo "== $variant"
    cmake -S "$root" -B "$root/$variant" -G Ninja -DBUILD_TESTING=ON -DRAPITUM_SANITIZE=$sanitize -DRAPITUM_BENCH=$bench -DRAPITUM_WERROR=ON >/dev/null
    cmake --build "$root/$variant" -j "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
        ctest --test-dir "$root/$variant" -j "$jobs" --output-on-failure || status=1
done
# The sound tests once more under ThreadSanitizer: the game thread and the
# card's thread share the mixer's buffers. Only their programs are built.
echo "== build-tsan"
cmake -S "$root" -B "$root/build-tsan" -G Ninja -DBUILD_TESTING=ON -DRAPITUM_SANITIZE_THREAD=ON -DRAPITUM_WERROR=ON >/dev/null
cmake --build "$root/build-tsan" -j "$jobs" --target sound_tests music_tests
# FluidSynth loads a soundfont on OpenMP threads, whose uninstrumented
# library the sanitizer cannot follow: one thread does the same work.
OMP_NUM_THREADS=1 TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$root/build-tsan" -j "$jobs" -L '^(sound_tests|music_tests)$' --output-on-failure || status=1
echo "== build-web"
RAPITUM_NATIVE_BUILD="$root/build" "$root/scripts/web.sh" --test || status=1
# The Windows build, cross-made and tested under Wine (scripts/windows.sh).
echo "== build-windows"
JOBS=$jobs "$root/scripts/windows.sh" || status=1
exit $status
