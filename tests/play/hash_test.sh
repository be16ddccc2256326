#!/usr/bin/env bash
# One seed and one script give one world hash: the driver plays the same
# script twice with one seed, and once with another seed, whose random trips
# and monkey touches must end in another state.
set -euo pipefail
drive="$1"
script="$(dirname "$0")/hash/level1_play.txt"
hash_of() { "$drive" --seed "$1" "$script" | grep -o '"hash":"[0-9a-f]*"'; }
first=$(hash_of 7)
second=$(hash_of 7)
other=$(hash_of 8)
[ -n "$first" ] || { echo "no hash in the state line"; exit 1; }
[ "$first" = "$second" ] || { echo "one seed, two hashes: $first $second"; exit 1; }
[ "$first" != "$other" ] || { echo "seeds 7 and 8 end in one state: $first"; exit 1; }
echo "seed 7 gives $first twice; seed 8 gives $other"
