#!/usr/bin/env bash
# Opens the engine's demo scene in a real X window under Xvfb, clicks its
# button with xdotool and expects the click to arrive; then checks that two
# fixed-step runs give one state hash.
set -euo pipefail
demo="$1"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY="$display"
unset SDL_VIDEODRIVER

"$demo" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
for _ in $(seq 100); do grep -q "^button" "$work/out.txt" && break; sleep 0.1; done
read -r _ x y < <(grep "^button" "$work/out.txt")
window=$(xdotool search --sync --name "Plovik" | head -1)
xdotool mousemove --window "$window" "$x" "$y"
sleep 0.2
xdotool click 1
for _ in $(seq 50); do grep -q "^click 1" "$work/out.txt" && break; sleep 0.1; done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if ! grep -q "^click 1" "$work/out.txt"; then
  echo "no click arrived at the button ($x, $y)"
  cat "$work/out.txt" "$work/err.txt"
  exit 1
fi
echo "click arrived at ($x, $y)"

export SDL_VIDEODRIVER=offscreen
first=$("$demo" --headless --frames 120 --hash 2>/dev/null | grep "^hash")
second=$("$demo" --headless --frames 120 --hash 2>/dev/null | grep "^hash")
if [ "$first" != "$second" ] || [ -z "$first" ]; then
  echo "state hashes differ: '$first' '$second'"
  exit 1
fi
echo "one state hash twice: $first"
