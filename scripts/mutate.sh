#!/bin/sh
# Plants small faults one at a time in a scratch copy of the tree, builds the
# test programs of the fault's folder and runs them; prints each fault as
# caught or SURVIVED. A fault that survives is a gap in the tests. Not part of
# the test command (a few minutes); run it after changing tests or code.
#
# usage: scripts/mutate.sh [PATTERN]    only the faults whose description contains PATTERN
# MUTATE_GOLDEN=no leaves the golden replay out, to see what the game's own tests catch.
# The scratch copy and its build stay in $MUTATE_DIR (default /tmp/rapitum-mutate),
# so the next run builds only what changed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${MUTATE_DIR:-/tmp/rapitum-mutate}
only=${1:-}
jobs=${MUTATE_JOBS:-6}
src=$scratch/src
build=$scratch/build

mkdir -p "$scratch"
rm -rf "$src"
mkdir -p "$src"
# tar keeps the files' times, so the scratch build rebuilds only what changed.
tar -C "$root" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$src" -xf -
# Files a run changed are newer than their old times say: their objects may
# hold a fault.
if [ -f "$scratch/dirty" ]; then
    sort -u "$scratch/dirty" | while read -r f; do [ -f "$src/$f" ] && touch "$src/$f"; done
    rm -f "$scratch/dirty"
fi
cmake -S "$src" -B "$build" -G Ninja -DRAPITUM_BENCH=OFF >/dev/null

# The test programs that watch each folder.
targets() {
    case $1 in
        game/*) echo rapitum replay_hashes game_tests ;;
        draw/*) echo draw_tests ;;
        sound/*) echo sound_tests music_tests ;;
        system/*) echo system_tests ;;
        platform/*) echo platform_tests sound_tests draw_tests system_tests ;;
    esac
}
gtest() { (cd "$build/$(dirname "$1")" && "./$(basename "$1")" --gtest_brief=1 --gtest_fail_fast) >/dev/null 2>&1; }
check() {
    case $1 in
        game/*) gtest tests/game/game_tests &&
                { [ "${MUTATE_GOLDEN:-yes}" = no ] || sh "$src/tests/game/golden_replay.sh" "$build" >/dev/null 2>&1; } ;;
        draw/*) gtest tests/draw_tests ;;
        sound/*) gtest tests/sound_tests && gtest tests/music_tests ;;
        system/*) gtest tests/system_tests ;;
        platform/*) gtest tests/platform_tests && gtest tests/sound_tests && gtest tests/draw_tests &&
                    gtest tests/system_tests ;;
    esac
}

echo "building the unchanged tree in $build"
# shellcheck disable=SC2046
cmake --build "$build" -j "$jobs" --target $(targets game/ ; targets platform/ ; targets system/ ; targets sound/) \
    >"$scratch/build.log" 2>&1 || { tail -n 30 "$scratch/build.log"; echo "the unchanged tree does not build" >&2; exit 2; }
for d in game/ draw/ sound/ system/ platform/; do
    check "$d" || { echo "the unchanged tree fails the tests of $d" >&2; exit 2; }
done

caught=0; survived=0; broken=0
# fault FILE DESCRIPTION OLD NEW: replaces the first OLD in FILE by NEW.
fault() {
    file=$1; what=$2
    case "$file: $what" in *"$only"*) ;; *) return 0 ;; esac
    cp "$src/$file" "$scratch/original"
    echo "$file" >>"$scratch/dirty"
    OLD=$3 NEW=$4 perl -0pi -e 's/\Q$ENV{OLD}\E/$ENV{NEW}/' "$src/$file"
    if cmp -s "$src/$file" "$scratch/original"; then
        echo "NOT FOUND  $file: $what"; broken=$((broken + 1))
    # shellcheck disable=SC2046
    elif ! cmake --build "$build" -j "$jobs" --target $(targets "$file") >"$scratch/build.log" 2>&1; then
        echo "NO BUILD   $file: $what"; broken=$((broken + 1))
    elif check "$file"; then
        echo "SURVIVED   $file: $what"; survived=$((survived + 1))
    else
        echo "caught     $file: $what"; caught=$((caught + 1))
    fi
    # A new time, so the next build compiles the file again.
    cp "$scratch/original" "$src/$file"
}

# The faults. Each is a change a player or a program on the framework would notice.
fault game/player.cpp 'the swing steps every 0.19 s, not 0.2 s' \
    'AnimationTick(0.2f)' 'AnimationTick(0.19f)'
fault game/game.cpp 'the shadow one pixel higher' \
    'y + 36.0f + static_cast' 'y + 35.0f + static_cast'
fault game/companions.cpp 'a landed companion waits 0.8 s, not 1 s' \
    'c.LandingTime > 1.0f' 'c.LandingTime > 0.8f'
fault draw/tunnel.cpp 'the tunnel map stores (0, 0) in every cell' \
    'TunnelCell{static_cast<std::uint16_t>(WrapCoordinate(u, textureWidth)),' \
    'TunnelCell{0, 0}; (void) TunnelCell{static_cast<std::uint16_t>(WrapCoordinate(u, textureWidth)),'
fault draw/effect_rows.cpp 'DrawRoll with sin for cos' \
    'elSystem::Cos(angle) * (h / 2)' 'elSystem::Sin(angle) * (h / 2)'
fault draw/filters.cpp 'FilterRise ignores the noise table' \
    'if (run + 1 < noise.Peek())' 'if (run + 1 < 2)'
fault draw/effect_rows.cpp 'DrawWaveBand without its amplitude' \
    'WaveOffset(amplitude, period, WaveBandPhase, k)' 'WaveOffset(0, period, WaveBandPhase, k)'
fault draw/effect_geometry.cpp 'DrawRipple with a third of its amplitude, not half' \
    'static_cast<float>(amplitude) / 2.0f' 'static_cast<float>(amplitude) / 3.0f'
fault draw/effect_geometry.cpp 'DrawFloor grows its zoom before the first row' \
    'static_cast<float>(i) * rot.zoomXStep' 'static_cast<float>(i + 1) * rot.zoomXStep'
fault draw/effect_geometry.cpp 'DrawFloor ignores its zoom y step' \
    'static_cast<float>(i) * rot.zoomYStep' '0.0f * rot.zoomYStep'
fault draw/effect_colour.cpp 'DrawGlow down-left glows down-right' \
    '{0x01, -1, 1}' '{0x01, 1, 1}'
fault draw/effect_colour.cpp 'DrawGlow up-left glows up' \
    '{0x20, -1, -1}' '{0x20, 0, -1}'
fault draw/effect_blend.cpp 'the alpha tables reused for other weights' \
    'a.weight[c] != b.weight[c] ||' 'false ||'
fault draw/sprite_text.cpp '"（" dropped from the hanging characters' \
    '"（", "」"' '"」", "」"'
fault platform/core/audio_mixer.cpp 'the loop seam not interpolated toward the first frame' \
    'a.Get(v.looping ? 0 : first, g);' 'a.Get(first, g);'

# More, across the game's rules and the framework.
fault game/player.cpp 'the hero blinks at 8 Hz, not 10' \
    'Hero.Blink = static_cast<int>(Hero.InvulnerabilityTime * 10) % 2;' \
    'Hero.Blink = static_cast<int>(Hero.InvulnerabilityTime * 8) % 2;'
fault game/companions.cpp 'a companion blinks at 8 Hz, not 10' \
    'c.Blink = static_cast<int>(c.InvulnerabilityTime * 10) % 2;' \
    'c.Blink = static_cast<int>(c.InvulnerabilityTime * 8) % 2;'
fault game/dragon.cpp 'the dragon blinks every 0.12 s, not 0.1 s' \
    'Boss.BlinkTimer > 0.1f' 'Boss.BlinkTimer > 0.12f'
fault game/dragon.cpp 'a wound keeps the dragon hurt 1.5 s, not 2 s' \
    'Boss.HurtTime = 2.0f;' 'Boss.HurtTime = 1.5f;'
fault game/dragon.cpp 'the wings beat every 0.2 s, not 0.25 s' \
    'Boss.WingTimer < 0.25f' 'Boss.WingTimer < 0.2f'
fault game/player.cpp 'the knock-back lasts 0.4 s, not 0.5 s' \
    'if (AnimationTick(0.5f)) Hero.Control = 1;' 'if (AnimationTick(0.4f)) Hero.Control = 1;'
fault game/enemy_walker.cpp 'a blow leaves the hero invulnerable 1.2 s, not 1 s' \
    'Hero.InvulnerabilityTime = 1.0f;' 'Hero.InvulnerabilityTime = 1.2f;'
fault game/enemy_walker.cpp 'a blow leaves a companion invulnerable 3.5 s, not 4 s' \
    'c.InvulnerabilityTime = 4.0f;' 'c.InvulnerabilityTime = 3.5f;'
fault game/companions.cpp 'a hurt companion steps every 0.25 s, not 0.3 s' \
    'if (AnimationTick(c, 0.3f)) c.HurtStep += 1;' 'if (AnimationTick(c, 0.25f)) c.HurtStep += 1;'
fault game/companions.cpp 'a launched companion flies 290, not 300' \
    'FlightRange = 300.0f;' 'FlightRange = 290.0f;'
fault game/items.cpp 'the big heal drops 4 times in 100, not 5' \
    '{1, 1, 1, 1, 1, -1, -1, -1, -1, -1},' '{1, 1, 1, 1, -1, -1, -1, -1, -1, -1},'
fault game/items.cpp 'the big heal gives 4, not 5' \
    'ItemHeal[2] = {3, 5};' 'ItemHeal[2] = {3, 4};'
fault game/archer.cpp 'an archer shoots every 0.45 s, not 0.5 s' \
    'e.ShotTimer <= 0.5f' 'e.ShotTimer <= 0.45f'
fault game/enemy_walker.cpp 'walkers see 140 pixels, not 150' \
    'SightRange = 150.0f;' 'SightRange = 140.0f;'
fault draw/wipe.cpp 'a wipe moves 2 pixels more than its speed a step, not 1' \
    's = (s < 0 ? 0 : s) + 1;' 's = (s < 0 ? 0 : s) + 2;'
fault system/random.cpp 'the generator adds 2531012, not 2531011' \
    'RandState * 214013u + 2531011u' 'RandState * 214013u + 2531012u'
fault system/random.cpp 'the generator keeps bits 15 to 29, not 16 to 30' \
    '(RandState >> 16) & 0x7FFF' '(RandState >> 15) & 0x7FFF'
fault system/keys.cpp 'locked input still reports keys' \
    '|| InputLocked == 1) state = KeyIsUp' '|| InputLocked == 2) state = KeyIsUp'
fault system/pacing.cpp 'a frame period one millisecond long' \
    'FramePeriod = 1000 / fps;' 'FramePeriod = 1000 / fps + 1;'
fault sound/echo.cpp 'an echo plays once less than asked' \
    'if (++o->EchoStep > count)' 'if (++o->EchoStep >= count)'
fault sound/echo.cpp 'the echo pan swings to 25, not 30' \
    'if (o->EchoSwingPos > 30.0f) {' 'if (o->EchoSwingPos > 25.0f) {'
fault sound/settings.cpp 'an added volume step is 10, not 100' \
    'result = Limit(field, Current(*o, field, m) + value * 100);' \
    'result = Limit(field, Current(*o, field, m) + value * 10);'
fault platform/core/audio_mixer.cpp 'the doubling and quadrupling loop holds each frame' \
    'a.Get(first + static_cast<std::uint32_t>(q) + 1, f + Channels);' \
    'a.Get(first + static_cast<std::uint32_t>(q), f + Channels);'
fault platform/core/audio_capture.cpp 'the capture truncates samples instead of rounding' \
    'std::nearbyint(v * 32768.0f)' 'std::trunc(v * 32768.0f)'
fault platform/core/keyboard.cpp 'a key release is sent without its transition bit' \
    'if (!down) lp |= 0x80000000u;' 'if (!down) lp |= 0x40000000u;'

echo "$caught caught, $survived survived, $broken not applied"
[ "$survived" -eq 0 ] && [ "$broken" -eq 0 ]
