#!/bin/sh
# Runs the benchmark table of docs/performance.md and prints one JSON line a
# run: level 25 by day, at night in rain and while drawing track; the same
# level laid four times with four times the trains; 200 scene changes.
# Usage: tools/bench/table.sh [BENCH] [SECONDS]
set -eu
bench=${1:-build/release/tools/plovik-bench}
seconds=${2:-20}
"$bench" --level 25 --seconds "$seconds"
"$bench" --level 25 --seconds "$seconds" --night --rain
"$bench" --level 25 --seconds "$seconds" --draw-track
"$bench" --level 25 --seconds "$seconds" --tiles 4 --trains 32
"$bench" --scene-changes 200
