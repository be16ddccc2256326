#!/bin/sh
# The automatic player finishes both tutorials from a fresh start by following
# their hints with touches: the train tutorial from the board, then the build
# tutorial that the first Build press in level 1 opens, back into level 1.
# With "mischief" it also taps wrong places, pauses and waits between the hints.
#   tutorial_autoplay.sh PLOVIK_DRIVE SEED normal|mischief
set -eu
. "$(dirname "$0")/one_data_folder.sh"
seed=$2
mode=
[ "${3:-normal}" = mischief ] && mode=mischief
cat >"$work/play.drive" <<SCRIPT
wait 4
tap Lang1
wait 8
seed $seed
tap sbTopTap
wait 5
expect scene == 3
tap 0
wait 2
tap PlayLevel
wait 12
expect scene == 4
autoplay 20 $mode
expect scene == 3
expect unlockedLevels == 2
tap 1
wait 16
expect scene == 6
wait 16
tap Build
wait 8
expect scene == 5
autoplay 20 $mode
expect scene == 6
expect step == -1
SCRIPT
"$drive" --data "$data" "$work/play.drive"
