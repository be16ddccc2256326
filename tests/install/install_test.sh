#!/usr/bin/env bash
# Installs the game into a temporary prefix and starts the installed program
# from an unrelated folder, headless and with no sound device: it must find
# its data beside itself, write the player's files and quit cleanly on
# SIGTERM. Also checks the desktop entry and the icon.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "$1"
  [ -f "$work/err.txt" ] && cat "$work/err.txt"
  exit 1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install failed: $(cat "$work/install.log")"
[ -x "$prefix/bin/plovik" ] || fail "no program at bin/plovik"
[ -f "$prefix/share/plovik/text/translations.csv" ] || fail "no data under share/plovik"

entry="$prefix/share/applications/plovik.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx "Exec=$prefix/bin/plovik" "$entry" || fail "desktop entry runs $(grep ^Exec "$entry")"
grep -qx "Icon=plovik" "$entry" || fail "desktop entry names no icon"
icon="$prefix/share/icons/hicolor/256x256/apps/plovik.png"
[ -f "$icon" ] || fail "no icon"
# PNG signature, then the IHDR width and height as big-endian words.
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "icon is not a PNG"
[ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 1 0 0 0 1 0" ] || fail "icon is not 256x256"

mkdir "$work/elsewhere" "$work/data"
cd "$work/elsewhere"
unset PLOVIK_ASSETS
SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=none "$prefix/bin/plovik" --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
# The start-up writes the game-data file once the logo scene has loaded.
for _ in $(seq 200); do
  [ -f "$work/data/pu" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the installed game stopped by itself"
[ -f "$work/data/pu" ] || fail "the installed game wrote no game-data file"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the installed game exited with $status on SIGTERM"
[ -f "$work/data/settings.txt" ] || [ -n "$(ls "$work/data")" ] || fail "no settings written"
if grep -qiE "cannot|missing|not found|failed" "$work/err.txt"; then
  fail "the installed game complained"
fi
echo "installed game ran from $work/elsewhere and quit cleanly"
