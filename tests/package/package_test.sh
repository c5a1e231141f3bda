#!/bin/sh
# package_test.sh BUILD SOURCE CXX SHOT...: makes the three Debian packages of
# the build, has lintian judge them, installs them with dpkg into a root of
# their own (its database the host's, so the dependencies are checked
# against what the programs will run with), and as a user who owns nothing
# of it starts the game from /, runs every demo shot "NAME FRAMES [SCENE]
# [VAR=VALUE]" with its key script from docs/demo/keys (then, when the test
# runs as root, all of it again as root), and builds examples/hello against
# the installed framework. Any message box or line on
# standard error fails it. Then the packages are purged and nothing of them
# may be left.
set -u
build=$1; source=$2; cxx=$3
shift 3
work=$(mktemp -d /tmp/rapitum-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
quiet() { log=$1; shift; "$@" >"$log" 2>&1 || { cat "$log"; fail "$*"; }; }

# The programs run as nobody when the test runs as root.
if [ "$(id -u)" -eq 0 ]; then
    as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
    dpkg_user=""
else
    as_user() { "$@"; }
    dpkg_user="--force-not-root"
fi

quiet "$work/cpack.log" sh -c "cd '$build' && cpack -G DEB -B '$work/deb'"
debs=$(ls "$work"/deb/*.deb)
for p in rapitum rapitum-demo libelframework-dev; do
    [ -f "$work/deb/${p}_1.0.0_$(dpkg --print-architecture).deb" ] || fail "no package $p: $debs"
done
# shellcheck disable=SC2086
lintian --no-cfg --fail-on error,warning $debs >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail lintian; }

field() { dpkg-deb -f "$work/deb/$1_1.0.0_$(dpkg --print-architecture).deb" "$2"; }
for p in libsdl2-2.0-0 libpng16-16 fonts-ipafont-gothic; do
    field rapitum Depends | grep -q "$p" || fail "rapitum does not depend on $p"
done
# Only the demo plays music: the soundfont is its recommendation alone.
field rapitum Depends | grep -q soundfont && fail "the game depends on the soundfont"
field rapitum-demo Depends | grep -q soundfont && fail "the demo depends on the soundfont"
[ "$(field rapitum-demo Recommends)" = fluid-soundfont-gm ] || fail "the demo does not recommend the soundfont"
[ "$(field libelframework-dev Section)" = libdevel ] || fail "the framework's package is not in libdevel"
# Nothing the build makes for itself: sources, stamps, CMake's files.
for deb in $debs; do
    dpkg-deb -c "$deb" | grep -E '\.(cpp|o|cmake_install)$|/\.generated$|CMakeFiles|/demo/.*\.(pak|PAK)$' |
        grep -v '/pictures\.pak$' && fail "$deb carries files of the build"
done

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
dpkg-query -W -f='${db:Status-Status} ${binary:Package}\n' | while read -r status package; do
    [ "$status" = not-installed ] || : >"$root/var/lib/dpkg/info/$package.list"
done
export PATH="$PATH:/usr/sbin:/sbin"
# shellcheck disable=SC2086
quiet "$work/dpkg.log" dpkg --root="$root" $dpkg_user -i $debs
usr=$root/usr
desktop-file-validate "$usr/share/applications/org.rapitum.Rapitum.desktop" \
    "$usr/share/applications/org.rapitum.Eldemo.desktop" || fail desktop-file-validate
quiet "$work/appstream.log" appstreamcli validate --no-net "$usr/share/metainfo/org.rapitum.Rapitum.metainfo.xml"

# The user's home and the key scripts where nobody may read and write.
chmod 755 "$work"
home=$work/home
mkdir -p "$home" "$work/keys"
cp "$source"/docs/demo/keys/*.txt "$work/keys/"
[ "$(id -u)" -eq 0 ] && chown 65534:65534 "$home"
touch "$work/marker"
# run AS COMMAND...: COMMAND from / as that user (as_user, or nothing for
# the test's own) with $home as its home.
run() {
    as=$1; shift
    (cd / && $as env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME -u XDG_CACHE_HOME HOME="$home" \
        "$@") >"$work/out" 2>"$work/err" || { cat "$work/err"; fail "$* (exit code $?)"; }
    [ -s "$work/err" ] && { cat "$work/err"; fail "$* said something on standard error"; }
    return 0
}
# The game, then every demo shot; the packs and the stream scenes write
# their packs where the user may write, and nothing lands in the tree.
run_programs() {
    as=$1; shift
    run "$as" "$usr/games/rapitum" --headless --seed 1 --frames 3 --dump "$home/state.json"
    grep -q '"companions":\[{"state":[1-9]' "$home/state.json" || fail "the installed game found no stage"
    for shot in "$@"; do
        # shellcheck disable=SC2086
        set -- $shot
        name=$1 frames=$2 scene=$1 vars=""
        shift 2
        for extra in "$@"; do
            case $extra in *=*) vars="$vars $extra" ;; *) scene=$extra ;; esac
        done
        keys=""
        [ -f "$work/keys/$name.txt" ] && keys="--keys $work/keys/$name.txt"
        # shellcheck disable=SC2086
        run "$as" $vars "$usr/games/eldemo" --headless --seed 1 --scene "$scene" --frames "$frames" $keys \
            --screenshot "$home/$name.png"
        [ -s "$home/$name.png" ] || fail "the demo's $name shot wrote no screenshot"
    done
    for pack in demo/converted.pak demo/SOUNDS.PAK; do
        find "$home/.local/share/eldemo" -ipath "*/$pack" | grep -q . || fail "no $pack in the user's data folder"
    done
    changed=$(find "$root" -newer "$work/marker" ! -path "$root/var/lib/dpkg/*")
    [ -z "$changed" ] || fail "the programs wrote into their install tree: $changed"
}
run_programs as_user "$@"
# And as root, who could write the tree: an installed program still writes
# only under its home (a home of its own, so its packs are its own writes).
if [ "$(id -u)" -eq 0 ]; then
    home=$work/root-home
    mkdir "$home"
    run_programs "" "$@"
fi

# examples/hello against the installed framework alone.
cp -r "$source/examples/hello" "$work/hello"
quiet "$work/hello.log" cmake -S "$work/hello" -B "$work/hello-build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$usr" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
grep -q "$usr/lib/.*/cmake/ElFramework\|$usr/lib/cmake/ElFramework" "$work/hello-build/CMakeCache.txt" ||
    fail "hello found another ElFramework: $(grep ElFramework_DIR "$work/hello-build/CMakeCache.txt")"
quiet "$work/hello.log" cmake --build "$work/hello-build"
grep -q -- "-I$source" "$work/hello-build/build.ninja" && fail "hello saw the source tree"
(cd "$work/hello-build" && ./hello --headless --frames 2) || fail "hello built on the package"

# shellcheck disable=SC2086
quiet "$work/purge.log" dpkg --root="$root" $dpkg_user --purge rapitum rapitum-demo libelframework-dev
left=$(find "$usr" -mindepth 1)
[ -z "$left" ] || fail "purged, the packages left: $left"
echo "ok: three packages, lintian-clean, installed, run, purged"
