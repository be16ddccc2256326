#!/bin/sh
# Plays a player's last level through to the final scene: the first run keeps
# levels 1 to 24 as won in the game's own settings, the second starts the game
# on that data folder and wins level 25 by touch.
#   final_scene_test.sh PLOVIK_DRIVE
set -eu
. "$(dirname "$0")/one_data_folder.sh"
"$drive" --data "$data" "$here/final/levels_won.drive"
"$drive" --data "$data" "$here/final/last_level.drive"
