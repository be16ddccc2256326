#!/bin/sh
# Plays a player's last level through to the final scene: the first run keeps
# levels 1 to 24 as won in the game's own settings, the second starts the game
# on that data folder and wins level 25 by touch.
#   final_scene_test.sh PLOVIK_DRIVE
set -eu
drive=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$drive" --data "$data" "$here/final/levels_won.drive"
"$drive" --data "$data" "$here/final/last_level.drive"
