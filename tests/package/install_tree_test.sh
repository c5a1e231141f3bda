#!/bin/sh
# install_tree_test.sh BUILD: a plain `cmake --install` into a prefix of its
# own gives the game and the demo with their data and no development files
# (those only as their component), and the game installed there finds its
# stage when started from /.
set -u
build=$1
work=$(mktemp -d /tmp/rapitum-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >"$work/log" 2>&1 || { cat "$work/log"; fail "cmake --install"; }
for f in games/rapitum games/eldemo share/games/rapitum/BMP/waku.BMP share/games/rapitum/map01_data.txt \
         share/games/rapitum/demo/pictures.pak share/man/man6/rapitum.6.gz share/man/man6/eldemo.6.gz \
         share/doc/rapitum/copyright; do
    [ -f "$work/prefix/$f" ] || fail "missing $f"
done
[ -e "$work/prefix/include" ] && fail "a plain install put the framework's headers in"
find "$work/prefix" -name '*.a' -o -name '*.pc' | grep . && fail "a plain install put the framework's libraries in"
mkdir "$work/home"
(cd / && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$work/home" \
    "$work/prefix/games/rapitum" --headless --seed 1 --frames 3 --dump "$work/state.json") || fail "the installed game"
grep -q '"companions":\[{"state":[1-9]' "$work/state.json" || fail "the installed game found no stage"
echo "ok: install tree"
