#!/bin/sh
# program_test.sh CASE RAPITUM: one way a user meets the program, checked
# through its exit code, its standard error and its outputs.
set -u
case_name=$1
rapitum=$2
build=$(dirname "$rapitum")
work=$(mktemp -d /tmp/rapitum-program-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/err" ] && cat "$work/err"; exit 1; }
expect_err() { grep -qF -- "$1" "$work/err" || fail "standard error lacks: $1"; }

case $case_name in
no_display)
    # SDL would fall back to a driver that shows nothing and run for ever.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$rapitum" 2>"$work/err"
    rc=$?
    [ $rc -ne 0 ] && [ $rc -ne 124 ] || fail "exit code $rc without a display"
    expect_err "no display could be opened"
    expect_err "--headless runs without one"
    ;;
any_folder)
    # Started from / the stage still comes from the program's folder: the
    # same party in the same places as a start in the build folder.
    (cd "$build" && "$rapitum" --headless --seed 1 --frames 3 --dump "$work/here.json") || fail "run in the build folder"
    (cd / && "$rapitum" --headless --seed 1 --frames 3 --dump "$work/root.json") 2>"$work/err" || fail "run from /"
    cmp -s "$work/here.json" "$work/root.json" || fail "another folder gives another stage: $(cat "$work/root.json")"
    grep -q '"companions":\[{"state":[1-9]' "$work/root.json" || fail "companions not placed"
    ;;
missing_picture)
    # A program folder of its own, one picture short.
    mkdir "$work/prog"
    cp "$rapitum" "$work/prog/rapitum"
    cp -r "$build/BMP" "$build"/*.txt "$work/prog/"
    rm "$work/prog/BMP/item.bmp"
    (cd "$work/prog" && ./rapitum --headless --frames 2) 2>"$work/err" || fail "the run did not go on"
    expect_err "$work/prog/BMP/item.bmp: No such file or directory"
    expect_err "message box [エラー発生] elDraw::LoadObject : BMPファイルを読み込めません -> OK"
    ;;
unwritable_outputs)
    # Each names the file and why it could not be written.
    # One exit code, 1, for any output that cannot be written.
    for out in "--dump $work/no/such/folder/state.json" "--dump /dev/full" \
               "--screenshot $work/no/such/folder/shot.png" "--screenshot /dev/full" "--trace /dev/full" \
               "--trace $work/no/such/folder/trace.jsonl" "--record $work/no/such/folder/rec.txt" \
               "--record /dev/full" "--audio-out $work/no/such/folder/a.wav" "--audio-out /dev/full"; do
        # shellcheck disable=SC2086
        "$rapitum" --headless --frames 3 $out 2>"$work/err"
        rc=$?
        [ $rc -eq 1 ] || fail "exit code $rc for $out"
        case $out in *no/such*) why="No such file or directory" ;; *) why="No space left on device" ;; esac
        expect_err "cannot write ${out#* }: $why"
    done
    [ -c /dev/full ] || fail "/dev/full is gone"
    ;;
ended_early)
    # Esc at frame 2 of 100: the dump and the screenshot are still written.
    printf '2 Esc down\n' >"$work/keys.txt"
    "$rapitum" --headless --frames 100 --keys "$work/keys.txt" --dump "$work/state.json" \
        --screenshot "$work/shot.png" 2>"$work/err" || fail "exit code $?"
    grep -q '"frame":[0-9]' "$work/state.json" || fail "no dump"
    [ -s "$work/shot.png" ] || fail "no screenshot"
    ;;
help)
    "$rapitum" --help >"$work/err" || fail "--help"
    expect_err "C swings"
    expect_err "until the key script ends the game"
    "$rapitum" --version >"$work/err" || fail "--version"
    grep -q '^rapitum [0-9]' "$work/err" || fail "no version"
    ;;
long_audio_out)
    # A run of many frames asked for keeps its sound as it goes: ended by Esc,
    # its capture is that of a shorter run with the same keys (the demo's
    # sound scene, which plays at once; $3 is the demo).
    demo=$3
    printf '40 Esc down\n' >"$work/keys.txt"
    "$demo" --headless --seed 1 --scene sound --frames 100000000 --keys "$work/keys.txt" \
        --audio-out "$work/long.wav" 2>"$work/err" || fail "exit code $?"
    "$demo" --headless --seed 1 --scene sound --frames 1000 --keys "$work/keys.txt" \
        --audio-out "$work/short.wav" 2>"$work/err" || fail "exit code $?"
    [ "$(wc -c <"$work/short.wav")" -gt 1000 ] || fail "the short run kept no sound"
    cmp -s "$work/long.wav" "$work/short.wav" || fail "the long run kept $(wc -c <"$work/long.wav") bytes"
    ;;
unreadable_settings)
    # A settings file the player cannot read (write-only) is kept as it is.
    # root reads everything, so the run is made as nobody.
    as_user=""
    if [ "$(id -u)" = 0 ]; then as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"; fi
    # A program folder of its own: the build's may lie where nobody cannot go.
    chmod 755 "$work"
    mkdir "$work/prog"
    cp "$rapitum" "$work/prog/rapitum"
    cp -r "$build/BMP" "$build"/*.txt "$work/prog/"
    chmod -R a+rX "$work/prog"
    mkdir -p "$work/config/rapitum"
    printf 'scale = 2\n' >"$work/config/rapitum/settings.conf"
    chmod 200 "$work/config/rapitum/settings.conf"
    [ -n "$as_user" ] && chown -R 65534:65534 "$work/config"
    # shellcheck disable=SC2086
    XDG_CONFIG_HOME="$work/config" HOME="$work" $as_user "$work/prog/rapitum" --headless --frames 1 2>"$work/err" ||
        fail "exit code $?"
    expect_err "cannot read $work/config/rapitum/settings.conf: Permission denied; the defaults apply"
    chmod 600 "$work/config/rapitum/settings.conf"
    [ "$(cat "$work/config/rapitum/settings.conf")" = "scale = 2" ] || fail "overwritten"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
