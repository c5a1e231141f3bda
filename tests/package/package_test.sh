#!/bin/sh
# package_test.sh install|deb BUILD: installs the build into a folder of its
# own (cmake --install, or the .deb that cpack makes, unpacked), validates what
# desktops read, and runs the installed game from / with a home of its own.
set -u
what=$1
build=$2
work=$(mktemp -d /tmp/rapitum-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

case $what in
install)
    cmake --install "$build" --prefix "$work/root/usr" >"$work/log" 2>&1 || { cat "$work/log"; fail "cmake --install"; }
    ;;
deb)
    (cd "$build" && cpack -G DEB -B "$work/deb") >"$work/log" 2>&1 || { cat "$work/log"; fail "cpack -G DEB"; }
    deb=$(ls "$work"/deb/rapitum_*.deb) || fail "no .deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libsdl2-2.0-0 libfreetype6 libfontconfig1 libpng16-16 fonts-ipafont-gothic fluid-soundfont-gm; do
        echo "$depends" | grep -q "$p" || fail "Depends lacks $p: $depends"
    done
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x"
    ;;
*) fail "unknown check $what" ;;
esac

usr=$work/root/usr
for f in bin/rapitum bin/eldemo share/rapitum/BMP/waku.BMP share/rapitum/map01_data.txt share/rapitum/icon.bmp \
         share/man/man6/rapitum.6; do
    [ -f "$usr/$f" ] || fail "missing $f"
done
for side in 48 64 128 256; do
    [ -f "$usr/share/icons/hicolor/${side}x${side}/apps/rapitum.png" ] || fail "no ${side}px icon"
done
desktop-file-validate "$usr/share/applications/org.rapitum.Rapitum.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/org.rapitum.Rapitum.metainfo.xml" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "appstreamcli validate"; }

# The installed game from /, with nothing but its own home to write into.
mkdir "$work/home"
touch "$work/marker"
sleep 1
(cd / && env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$work/home" \
    "$usr/bin/rapitum" --headless --seed 1 --frames 3 --dump "$work/state.json") || fail "the installed game"
grep -q '"companions":\[{"state":[1-9]' "$work/state.json" || fail "the installed game found no stage"
changed=$(find "$work/root" -newer "$work/marker" -type f)
[ -z "$changed" ] || fail "the game wrote into its install tree: $changed"
(cd / && HOME="$work/home" "$usr/bin/eldemo" --headless --frames 3) || fail "the installed demo"
echo "ok: $what"
