#!/bin/sh
# Every level, started and then left alone (no touch after Play), is lost,
# and lost by collapse: a shed's queue fills and its clock runs out. Each
# level is played from a fresh data folder at the driver's longest step;
# the test names every level that is not lost, or lost by anything else.
#   left_alone.sh PLOVIK_DRIVE LEVELS_DIR
set -eu
. "$(dirname "$0")/one_data_folder.sh"
levels=$2
failed=""
count=0
for file in "$levels"/level[0-9][0-9].json; do
  n=$(basename "$file" .json | sed 's/^level0*//')
  count=$((count + 1))
  rm -rf "$data" && mkdir "$data"
  cat >"$work/alone.drive" <<SCRIPT
wait 4
tap Lang1
wait 8
seed 1
open $((n + 5))
wait 60                # the host's welcome, then the layout is drawn in
expect scene == $((n + 5))
tap Play
wait 1
expect mode == play
wait 300               # far longer than any queue takes to fill
expect lost == true
expect lostBy == collapse
expect won == false
SCRIPT
  if ! "$drive" --data "$data" --step 0.1 "$work/alone.drive" >"$work/out" 2>&1; then
    echo "level $n, left alone:" >&2
    cat "$work/out" >&2
    failed="$failed $n"
  fi
done
[ "$count" -gt 0 ] || { echo "no level files in $levels" >&2; exit 1; }
if [ -n "$failed" ]; then
  echo "levels not lost by collapse when left alone:$failed" >&2
  exit 1
fi
echo "all $count levels lost by collapse when left alone"
