#!/bin/sh
# The golden replay: plays tests/game/replay_keys.txt in a build folder and
# checks its trace, pictures and dump against tests/game/replay_golden.txt
# (with --record, writes that file anew).
#
# usage: golden_replay.sh [--record] BUILD_DIR [PROGRAM [ARGS...]]
#
# The program runs in BUILD_DIR (it needs the generated stage and pictures
# there) with relative paths only, so another platform's build is held to the
# same file: golden_replay.sh build-win wine ./rapitum.exe, or
# golden_replay.sh build-wasm node rapitum.js. The hashes are compared by
# replay_hashes of a native build: $REPLAY_HASHES, or BUILD_DIR/tests/game/replay_hashes.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
record=no
if [ "${1:-}" = --record ]; then record=yes; shift; fi
[ $# -ge 1 ] || { echo "usage: $0 [--record] BUILD_DIR [PROGRAM [ARGS...]]" >&2; exit 2; }
build=$(cd "$1" && pwd); shift
[ $# -gt 0 ] || set -- ./rapitum
tool=${REPLAY_HASHES:-$build/tests/game/replay_hashes}
golden=${REPLAY_GOLDEN:-$here/replay_golden.txt}

cd "$build"
run=golden-run.$$
rm -rf "$run"; mkdir "$run"
trap 'rm -rf "$build/$run"' EXIT
cp "$here/replay_keys.txt" "$run/keys.txt"

play() {  # play FRAMES: writes the trace, the dump and the pictures of those frames
    "$@" --headless --seed 1 --keys "$run/keys.txt" --trace "$run/trace.jsonl" --dump "$run/dump.json" \
        --picture-hashes "$run/pictures.txt" ${frames:+--picture-frames "$frames"} >"$run/out.txt" 2>&1 ||
        { cat "$run/out.txt" >&2; echo "golden_replay: the program failed" >&2; exit 1; }
}

if [ "$record" = yes ]; then
    # The frames whose pictures are kept come from the run's own trace.
    frames=0; play "$@"
    frames=$("$tool" frames "$run/trace.jsonl")
    play "$@"
    "$tool" record "$golden" "$run/trace.jsonl" "$run/dump.json" "$run/pictures.txt"
    echo "wrote $golden (pictures of frames $frames)"
else
    [ -f "$golden" ] || { echo "golden_replay: no $golden" >&2; exit 1; }
    frames=$("$tool" pictures "$golden")
    play "$@"
    "$tool" check "$golden" "$run/trace.jsonl" "$run/dump.json" "$run/pictures.txt"
fi
