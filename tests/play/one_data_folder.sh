# Sourced by the play tests that start the driver more than once on one
# player's data folder. Sets drive (the test's first argument), here (the
# test's folder) and data (a fresh folder, removed when the test ends).
drive=$1
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
