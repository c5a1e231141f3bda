#!/bin/sh
# killed_writing_test.sh RAPITUM ELDEMO: each file written whole survives a
# SIGKILL while it is written: what stands under its name afterwards is the
# old file or the new one, whole.
set -u
rapitum=$1
eldemo=$2
work=$(mktemp -d /tmp/rapitum-killed-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"
cp "$eldemo" "$work/eldemo"
# LeakSanitizer does not run under ptrace.
traced="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

# A SIGKILL at the first write to FILE itself ($1; the rest: the command):
# a file written whole is written under another name, so the run goes on to
# the end, and FILE is the new file, whole.
killed_at_write() {
    file=$1; shift
    ASAN_OPTIONS=$traced strace -f -qq -o /dev/null -P "$file" -e trace=write -e inject=write:signal=KILL "$@" >/dev/null 2>"$work/err" ||
        fail "killed at the first write to $file (exit code $?): $(cat "$work/err")"
}
# A SIGKILL at the rename onto FILE, when the new file is complete: FILE is
# still the old one.
killed_at_rename() {
    file=$1; shift
    ASAN_OPTIONS=$traced strace -f -qq -o "$work/trace" -e trace=?rename,?renameat,?renameat2 \
        -e inject=?rename,?renameat,?renameat2:signal=KILL "$@" >/dev/null 2>"$work/err"
    rc=$?
    [ $rc -eq 137 ] || fail "not killed while writing $file (exit code $rc): $(cat "$work/err")"
    grep -qF "\"$file\"" "$work/trace" || fail "killed at another rename: $(cat "$work/trace")"
}

# Each case: the file, then the command that writes it (the same file each time).
check() {
    file=$1; shift
    "$@" >/dev/null 2>"$work/err" || fail "$*: $(cat "$work/err")"
    cp "$file" "$work/before"
    killed_at_rename "$file" "$@"
    cmp -s "$file" "$work/before" || fail "killed at the rename, $file is $(wc -c <"$file") bytes of something else"
    killed_at_write "$file" "$@"
    cmp -s "$file" "$work/before" || fail "killed at the first write, $file is $(wc -c <"$file") bytes of something else"
}
# The first start's settings: killed, they are not there yet, and the next
# start writes them whole.
settings="$XDG_CONFIG_HOME/rapitum/settings.conf"
mkdir -p "$(dirname "$settings")"
killed_at_rename "$settings" "$rapitum" --headless --frames 1
[ -e "$settings" ] && fail "a killed first start left settings of $(wc -c <"$settings") bytes"
killed_at_write "$settings" "$rapitum" --headless --frames 1
grep -q '^# ' "$settings" || fail "the defaults were not written: $(cat "$settings")"
check "$work/state.json" "$rapitum" --headless --frames 3 --dump "$work/state.json"
check "$work/shot.png" "$rapitum" --headless --frames 3 --screenshot "$work/shot.png"
# The start count goes up once for each start not killed.
"$work/eldemo" --headless --frames 2 --scene system >/dev/null 2>&1 || fail "the demo's first start"
killed_at_rename "$work/demo_starts.dat" "$work/eldemo" --headless --frames 2 --scene system
[ "$(cat "$work/demo_starts.dat")" = 1 ] || fail "the start count is $(cat "$work/demo_starts.dat"), not 1"
killed_at_write "$work/demo_starts.dat" "$work/eldemo" --headless --frames 2 --scene system
[ "$(cat "$work/demo_starts.dat")" = 2 ] || fail "the start count is $(cat "$work/demo_starts.dat"), not 2"

exit 0
