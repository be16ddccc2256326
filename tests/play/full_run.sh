#!/bin/sh
# The whole game in one run from a fresh data folder: both tutorials as their
# own script plays them, then every level to the final scene.
#   full_run.sh PLOVIK_DRIVE
set -eu
drive=$1
here=$(dirname "$0")
cat "$here/tutorials.drive" "$here/full_run/levels.drive" | "$drive"
