#!/bin/sh
# A recorded run replays headless frame for frame: the same dump, the seed
# taken from the script's first line unless --seed says otherwise, and a
# script cut by hand still plays.
# usage: record_test.sh RAPITUM KEYS
set -eu
rapitum=$1; keys=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A run seeded from the time, recorded: its script carries that seed and ends with Esc.
"$rapitum" --headless --frames 600 --keys "$keys" --record "$work/rec.txt" --dump "$work/played.json"
head -n 1 "$work/rec.txt" | grep -Eq '^# rapitum [0-9.]+ seed [0-9]+$' || fail "no seed line: $(head -n 1 "$work/rec.txt")"
tail -n 1 "$work/rec.txt" | grep -q '^600 Esc down' || fail "the script does not end where the run did"
"$rapitum" --headless --keys "$work/rec.txt" --dump "$work/replayed.json"
cmp -s "$work/played.json" "$work/replayed.json" || fail "the replay's dump differs"

# A press at the first frame is seen by that frame, recorded there and replayed there.
printf '0 Left down\n20 Left up\n' > "$work/first.txt"
"$rapitum" --headless --frames 40 --seed 1 --keys "$work/first.txt" --record "$work/first_rec.txt" --dump "$work/first.json"
sed -n 2p "$work/first_rec.txt" | grep -qx '0 Left down' || fail "the first frame's press was not seen: $(sed -n 2p "$work/first_rec.txt")"
"$rapitum" --headless --keys "$work/first_rec.txt" --dump "$work/first_replayed.json"
cmp -s "$work/first.json" "$work/first_replayed.json" || fail "the replay of a first-frame press differs"

# --seed overrides the recorded one. Two seeds can play these keys alike (about
# one pair in six does), so four are played: ignored, they would all replay the
# recorded seed and give one dump.
"$rapitum" --headless --keys "$work/rec.txt" --seed 7 --dump "$work/seed7.json"
used=no
for s in 8 9 10; do
    "$rapitum" --headless --keys "$work/rec.txt" --seed "$s" --dump "$work/seed.json"
    cmp -s "$work/seed7.json" "$work/seed.json" || used=yes
done
[ "$used" = yes ] || fail "--seed was not used"

# Cut by hand in the middle: it still plays, for the frames asked.
head -n 5 "$work/rec.txt" > "$work/cut.txt"
"$rapitum" --headless --keys "$work/cut.txt" --frames 100 --dump "$work/cut.json" || fail "a cut script does not play"
grep -q '"frame":99' "$work/cut.json" || fail "the cut script did not run 100 frames"

# A line that cannot be read is named with its number.
{ head -n 3 "$work/rec.txt"; echo "12 Jump down"; } > "$work/bad.txt"
if "$rapitum" --headless --keys "$work/bad.txt" 2>"$work/err.txt"; then fail "a bad line was accepted"; fi
grep -q 'line 4: unknown key: Jump' "$work/err.txt" || fail "the bad line is not named: $(cat "$work/err.txt")"
echo "record test passed"
