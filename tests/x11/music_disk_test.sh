#!/bin/sh
# Music on the real path: a piece plays through the real sound card, starts
# again at its end and stops, as SDL's disk audio driver writes it to a file.
# usage: music_disk_test.sh MUSIC_SHOW   (run under with_xvfb.sh)
set -u
. "$(dirname "$0")/lib.sh"
show=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$show" "$work/music_show" || fail "cannot copy the program"
cd "$work" || fail "no work folder"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/card.raw" ./music_show || fail "the program ended with $?"
./music_show --check "$work/card.raw" || fail "what reached the card is not the piece looping and stopped"
