#!/bin/sh
# The game's processor time in the real window under Xvfb against the
# smallest SDL2 program presenting an 800 x 600 picture at the same pacing
# (bench/minimal_present.cpp), run one after the other for the same number
# of frames, each REPEAT times; prints the median of each and their ratio.
# The minimal program keeps SDL's default way to the window (under Xvfb the
# software renderer's picture goes to X11 through a GL texture drawn by
# Mesa's llvmpipe); the game sends it from shared memory. A second ratio is
# against the minimal program made to do the same
# (SDL_FRAMEBUFFER_ACCELERATION=0), so only the game's own work differs.
# usage: bench/xvfb_cpu.sh [BUILD_DIR] [FRAMES] [REPEAT]   (default build, 750 frames = 10 s, 3)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
frames=${2:-750}
repeat=${3:-3}
[ -x "$build/rapitum" ] && [ -x "$build/bench/minimal_present" ] ||
    { echo "build $build first (with -DRAPITUM_BENCH=ON)" >&2; exit 1; }
if [ -z "${XVFB_CPU_INNER:-}" ]; then
    XVFB_CPU_INNER=1 exec "$root/tests/x11/with_xvfb.sh" sh "$0" "$build" "$frames" "$repeat"
fi
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# User plus system seconds of one run of the command.
cpu() { /usr/bin/time -f "%U %S" -o "$work/t" "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
        awk '{ printf "%.3f\n", $1 + $2 }' "$work/t"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
cd "$build"
: > "$work/game"; : > "$work/minimal"; : > "$work/direct"
i=0
while [ "$i" -lt "$repeat" ]; do
    cpu ./rapitum --frames "$frames" --seed 1 >> "$work/game"
    cpu ./bench/minimal_present BMP/waku.BMP "$frames" >> "$work/minimal"
    SDL_FRAMEBUFFER_ACCELERATION=0 cpu ./bench/minimal_present BMP/waku.BMP "$frames" >> "$work/direct"
    i=$((i + 1))
done
game=$(median < "$work/game"); minimal=$(median < "$work/minimal"); direct=$(median < "$work/direct")
echo "frames $frames, median of $repeat runs: game $game s, minimal SDL2 present $minimal s," \
     "the same from shared memory $direct s of processor time"
awk -v g="$game" -v m="$minimal" -v d="$direct" \
    'BEGIN { printf "ratio %.2f (game / minimal), %.2f (game / minimal from shared memory)\n", g / m, g / d }'
