#!/bin/sh
# Long soaks of the headless game: the bot of tests/game/bot.h tours all nine
# rooms, fights every kind of enemy, dies and starts new runs, and reaches the
# dragon; 1,000,000 frames in the normal build and 100,000 under ASan and
# UBSan. Each prints frames a second, what the runs covered and the memory
# after the first run, half-way and at the end; it fails when memory grew over
# the second half of the runs (the first ones fill the pools) or a kind of
# enemy, a room, a death or the dragon was missed.
# usage: scripts/soak.sh [FRAMES [ASAN_FRAMES]]   (builds build/ and build-asan/ as the test script does)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-1000000}
asan_frames=${2:-100000}
"$root/scripts/install-deps.sh"
status=0
for variant in build build-asan; do
    # The same settings as the test script's, so the two share their builds.
    if [ "$variant" = build-asan ]; then sanitize=ON; bench=OFF; n=$asan_frames; else sanitize=OFF; bench=ON; n=$frames; fi
    cmake -S "$root" -B "$root/$variant" -G Ninja -DBUILD_TESTING=ON -DRAPITUM_SANITIZE=$sanitize -DRAPITUM_BENCH=$bench -DRAPITUM_WERROR=ON >/dev/null
    cmake --build "$root/$variant" -j "$(nproc)" --target soak_bot >/dev/null
    echo "== $variant: $n frames"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0 \
        "$root/$variant/tests/game/soak_bot" "$root/$variant" "$n" --require-all 2>"$root/$variant/soak.log" || status=1
    echo "(each run's line: $variant/soak.log)"
done
exit $status
