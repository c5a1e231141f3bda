#!/bin/sh
# options_test.sh RAPITUM ELDEMO SOURCE: `--help`, the man page and the
# README name the same options, for the game and for the demo.
set -u
rapitum=$1; eldemo=$2; source=$3
status=0
options() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
# The OPTIONS section of a man page, its escaped hyphens plain.
man_options() { sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$1" | sed 's/\\-/-/g' | options; }
same() {
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1 differ:"; echo "  --help: $(echo $2)"; echo "  other:  $(echo $3)"; status=1
    fi
}
help=$("$rapitum" --help | options)
same "rapitum --help and rapitum.6" "$help" "$(man_options "$source/packaging/rapitum.6")"
same "rapitum --help and the README's table" "$help" "$(grep '^| `--' "$source/README.md" | options)"
help=$("$eldemo" --help | options)
same "eldemo --help and eldemo.6" "$help" "$(man_options "$source/packaging/eldemo.6")"
same "eldemo --help and the README's demo options" "$help" \
    "$(sed -n '/Options (`eldemo --help`/,/from `build\/`/p' "$source/README.md" | options)"
[ $status -eq 0 ] && echo "ok: the same options everywhere"
exit $status
