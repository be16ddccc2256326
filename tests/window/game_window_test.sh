#!/usr/bin/env bash
# The real game in a real X window under Xvfb, with no sound device: the
# window is resized (larger, smaller, tiny, back), loses its focus to another
# window and gets it back, and takes clicks throughout. The game must keep
# running and still quit cleanly on SIGTERM, with its files written.
set -euo pipefail
game="$1"
other="$2"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "$1"
  cat "$work/err.txt" 2>/dev/null || true
  exit 1
}
alive() { kill -0 "$pid" 2>/dev/null || fail "the game stopped after: $1"; }

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display"
unset SDL_VIDEODRIVER
export ALSOFT_DRIVERS=none

mkdir "$work/data"
"$game" --data "$work/data" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
window=$(xdotool search --sync --name "^Plovik$" | head -1)
for _ in $(seq 100); do [ -f "$work/data/pu" ] && break; sleep 0.1; done
alive "start without a sound device"
grep -q "No sound device" "$work/err.txt" || fail "the game found a sound device where none should be"

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
for size in "1920 1080" "640 400" "120 80" "1280 800"; do
  read -r w h <<<"$size"
  xdotool windowsize "$window" "$w" "$h"
  sleep 0.5
  click $((w / 2)) $((h / 2))
  sleep 0.3
  alive "resizing to ${w}x${h}"
done

"$other" >/dev/null 2>&1 &
second=$!
other_window=$(xdotool search --sync --pid "$second" | head -1)
xdotool windowfocus --sync "$other_window"
sleep 1
alive "losing the focus"
xdotool windowfocus --sync "$window"
click 640 400
sleep 1
alive "getting the focus back"
kill "$second"

kill -TERM "$pid"
status=0
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the game did not quit within 10 s of SIGTERM"
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the game exited with $status"
[ -f "$work/data/settings.txt" ] || fail "no settings file after quitting"
echo "the game survived resizing, lost focus and no sound device"
