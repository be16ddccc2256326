#!/bin/sh
# The whole game from a fresh data folder: both tutorials as their own script
# plays them, then every level in turn, entered from the menu and the board as
# the game opens it, won by the automatic player, and after the last the final
# scene. A lost level is played again, as a player would, on the next seed,
# up to five times.
#   full_run.sh PLOVIK_DRIVE
set -eu
drive=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
"$drive" --data "$work/data" "$here/tutorials.drive"
"$drive" --data "$work/data" "$here/full_run/second_start.drive"

attempts=5
level=1
while [ "$level" -le 25 ]; do
  seed=1
  while :; do
    sed -e "s/@LEVEL@/$level/g; s/@UNLOCKED@/$((level + 1))/; s/@SCENE@/$((level + 5))/; s/@SEED@/$seed/" \
      "$here/full_run/level.drive" >"$work/level.drive"
    if [ "$level" -eq 25 ]; then cat "$here/full_run/final.drive" >>"$work/level.drive"; fi
    if "$drive" --data "$work/data" "$work/level.drive" >"$work/out" 2>&1; then
      echo "level $level won on seed $seed"
      break
    fi
    grep '^autoplay ' "$work/out" || tail -3 "$work/out"
    if [ "$seed" -ge "$attempts" ]; then
      echo "level $level not won in $attempts attempts" >&2
      exit 1
    fi
    seed=$((seed + 1))
  done
  level=$((level + 1))
done
