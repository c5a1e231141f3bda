#!/bin/sh
# replay_hashes names the first frame that differs and what differs in it.
# usage: replay_hashes_test.sh REPLAY_HASHES
set -eu
tool=$1
dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
cd "$dir"
printf '%s\n' '{"frame":0,"room":[0,0],"player":{"hp":3,"x":1}}' '{"frame":1,"room":[0,0],"player":{"hp":3,"x":2}}' \
    '{"frame":2,"room":[0,1],"player":{"hp":2,"x":2}}' >trace
printf '{"frame":2}\n' >dump
printf '0 00000000000000aa\n2 00000000000000bb\n' >pictures
"$tool" record golden trace dump pictures
[ "$("$tool" pictures golden)" = 0,2 ]
"$tool" check golden trace dump pictures >/dev/null

expect() {  # expect MESSAGE: the check fails and says MESSAGE
    if "$tool" check golden trace dump pictures >out 2>&1; then echo "FAIL: no difference found" >&2; exit 1; fi
    grep -qF "$1" out || { echo "FAIL: expected '$1' in:" >&2; cat out >&2; exit 1; }
}
cp trace good
sed -i 's/"x":2}}$/"x":3}}/' trace       # frame 1's and 2's player
expect "frame 1 differs in: player"
sed -i '2s/"frame":1,/"frame":5,/' good; cp good trace
expect "frame 1 differs in: frame"
sed -n 1,2p trace >good; sed -i 's/"frame":5,/"frame":1,/' good; cp good trace
expect "the run has 2 frames, the golden replay 3"
printf '%s\n' '{"frame":0,"room":[0,0],"player":{"hp":3,"x":1}}' '{"frame":1,"room":[0,0],"player":{"hp":3,"x":2}}' \
    '{"frame":2,"room":[0,1],"player":{"hp":2,"x":2},"items":[]}' >trace
expect "frame 2 differs in: items (new)"
printf '%s\n' '{"frame":0,"room":[0,0],"player":{"hp":3,"x":1}}' '{"frame":1,"room":[0,0],"player":{"hp":3,"x":2}}' \
    '{"frame":2,"room":[0,1],"player":{"hp":2,"x":2}}' >trace
printf '0 00000000000000aa\n2 00000000000000bc\n' >pictures
expect "frame 2 differs in: the picture"
printf '0 00000000000000aa\n2 00000000000000bb\n' >pictures
printf '{"frame":3}\n' >dump
expect "the final dump differs"
# Windows writes its text files with CR LF.
printf '{"frame":2}\r\n' >dump
sed -i 's/$/\r/' trace
"$tool" check golden trace dump pictures >/dev/null
echo ok
