#!/bin/sh
# Wins level 1 with the automatic player, then starts the game again on the
# same data folder and finds level 2 still open.
#   restart_test.sh PLOVIK_DRIVE
set -eu
drive=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$drive" --data "$data" "$here/autoplay_level1.drive"
"$drive" --data "$data" "$here/restart/level2_open.drive"
