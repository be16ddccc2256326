#!/bin/sh
# A plain SIGTERM ends the driver in the middle of an automatic player's game:
# once the program is asked to quit no more frames run, so a loop waiting for
# game time to pass would spin for ever.
#   autoplay_term_test.sh PLOVIK_DRIVE
set -eu
. "$(dirname "$0")/one_data_folder.sh"
printf 'wait 4\ntap Lang1\nwait 8\nopen 30\nautoplay 30\n' >"$work/long.drive"
"$drive" --data "$data" "$work/long.drive" >"$work/out.txt" 2>&1 &
pid=$!
# Level 25 takes the player some 20 s of wall time on a quiet machine; after
# 8 s it is well inside the game (the driver runs far faster than real time).
sleep 8
kill -0 "$pid" 2>/dev/null || { cat "$work/out.txt"; echo "the driver stopped before the kill"; exit 1; }
kill -TERM "$pid"
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "the driver went on for 30 s after SIGTERM"
  exit 1
fi
wait "$pid" || true
grep -q "asked to quit" "$work/out.txt" || { cat "$work/out.txt"; echo "the driver did not say why it stopped"; exit 1; }
echo "the driver stopped on SIGTERM"
