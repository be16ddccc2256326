#!/bin/sh
# The automatic player wins one level, opened straight from the main menu,
# on the given seed: by touches alone, without power-ups or revives.
#   autoplay_level.sh PLOVIK_DRIVE LEVEL SEED
set -eu
. "$(dirname "$0")/one_data_folder.sh"
level=$2
seed=$3
cat >"$work/play.drive" <<SCRIPT
wait 4
tap Lang1
wait 8
seed $seed
open $((level + 5))
wait 16
expect scene == $((level + 5))
autoplay 30
expect won == true
expect lost == false
SCRIPT
"$drive" --data "$data" "$work/play.drive"
