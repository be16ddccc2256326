#!/bin/sh
# Wins level 1 with the automatic player, then starts the game again on the
# same data folder and finds level 2 still open.
#   restart_test.sh PLOVIK_DRIVE
set -eu
. "$(dirname "$0")/one_data_folder.sh"
"$drive" --data "$data" "$here/autoplay_level1.drive"
"$drive" --data "$data" "$here/restart/level2_open.drive"
