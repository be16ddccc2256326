# Sourced by the play tests that start the driver on a fresh player's data
# folder. Sets drive (the test's first argument), here (the test's folder),
# work (a scratch folder for scripts the test writes) and data (the player's
# folder inside it); both are removed when the test ends.
drive=$1
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
