#!/bin/sh
# Our libraries define no symbol that the C library exports: a program that
# links them (SDL, FluidSynth and the program's own code in it) keeps the C
# library's functions, not ours in their place.
# usage: c_library_symbols_test.sh PROGRAM LIBRARY...
set -eu
program=$1; shift
libc=$(ldd "$program" | awk '$1 ~ /^libc\.so/ {print $3}')
[ -n "$libc" ] && [ -f "$libc" ] || { echo "FAIL: no C library found for $program"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nm -D --defined-only "$libc" | awk '{print $NF}' | sed 's/@.*//' | sort -u > "$work/libc"
[ -s "$work/libc" ] || { echo "FAIL: nm read no symbols from $libc"; exit 1; }
for library in "$@"; do
    nm -g --defined-only "$library" | awk 'NF >= 3 && $2 != "U" {print $3}'
done | sort -u > "$work/ours"
[ -s "$work/ours" ] || { echo "FAIL: nm read no symbols from $*"; exit 1; }
both=$(comm -12 "$work/libc" "$work/ours")
[ -z "$both" ] || { echo "FAIL: our libraries define C library symbols:" $both; exit 1; }
echo "no C library symbol defined by $*"
