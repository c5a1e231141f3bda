#!/bin/sh
# key_files_test.sh RAPITUM: the key files a user hands --keys. The same
# script written with a long comment, a byte order mark or CRLF line ends
# plays as the plain one; a record cut short ends the frame after its last
# event, saying so; a folder or a missing file is an error with its reason.
set -u
rapitum=$1
work=$(mktemp -d /tmp/rapitum-keys-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/err" 2>/dev/null; exit 1; }
# play FILE: the headless run of the script, its dump in $work/dump.json.
play() { timeout 60 "$rapitum" --headless --seed 1 --keys "$1" --dump "$work/dump.json" 2>"$work/err"; }

events='3 Right down
20 Right up
24 C down
25 C up
30 Esc down'
printf '# a plain script\n%s\n' "$events" >"$work/plain.txt"
play "$work/plain.txt" || fail "the plain script: exit code $?"
mv "$work/dump.json" "$work/plain.json"

long=$(printf '%0700d' 0 | tr 0 x)
bom=$(printf '\357\273\277')
for variant in long bom crlf all; do
    case $variant in
    long) printf '# %s\n%s\n' "$long" "$events" ;;
    bom) printf '%s# a plain script\n%s\n' "$bom" "$events" ;;
    crlf) printf '# a plain script\n%s\n' "$events" | sed 's/$/\r/' ;;
    all) printf '%s# %s\n%s\n' "$bom" "$long" "$events" | sed 's/$/\r/' ;;
    esac >"$work/$variant.txt"
    play "$work/$variant.txt" || fail "$variant: exit code $?"
    [ -s "$work/err" ] && fail "$variant: said something"
    cmp -s "$work/dump.json" "$work/plain.json" || fail "$variant plays otherwise than the plain script"
done

# A record whose end line was never written (the program killed) ends the
# frame after its last event, as if Esc went down there.
printf '# rapitum 1.0.0 seed 1\n3 Right down\n20 Right up\n' >"$work/cut.txt"
printf '# rapitum 1.0.0 seed 1\n3 Right down\n20 Right up\n21 Esc down\n' >"$work/ended.txt"
play "$work/ended.txt" || fail "the ended record: exit code $?"
mv "$work/dump.json" "$work/ended.json"
play "$work/cut.txt"
rc=$?
[ $rc -eq 0 ] || fail "the cut record: exit code $rc"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -qF "$work/cut.txt: the record has no end line; the replay ends at frame 21" "$work/err" || fail "no word of the cut"
cmp -s "$work/dump.json" "$work/ended.json" || fail "the cut record did not end the frame after its last event"

for bad in "$work" "$work/none.txt"; do
    play "$bad"
    rc=$?
    [ $rc -eq 1 ] || fail "--keys $bad: exit code $rc"
    case $bad in "$work") why="Is a directory" ;; *) why="No such file or directory" ;; esac
    grep -qF "cannot read $bad: $why" "$work/err" || fail "--keys $bad: the reason"
done
echo "key files passed"
