#!/bin/sh
# install-deps.sh [LIST...]: installs the Debian packages of the lists (files
# in this folder, one package a line; without one, all of them) that are
# missing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -gt 0 ] || set -- packages.txt packages-test.txt
packages=""
for list in "$@"; do
    packages="$packages $(grep -v '^#' "$here/$list" | grep -v '^$' | tr '\n' ' ')"
done
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "installing:$missing"
$sudo apt-get update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q $missing
