#!/bin/sh
# Installs what is missing, builds, and runs every test twice: a normal build
# and one under AddressSanitizer + UndefinedBehaviorSanitizer.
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
exit $status
