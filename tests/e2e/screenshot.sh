#!/usr/bin/env bash
# Takes the README's picture of the main window: starts the real program on a private X server,
# types SCRIPT into the editor, presses F5 and saves the window as OUTPUT.png.
#
# Usage: screenshot.sh KONTURIN SCRIPT OUTPUT.png
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 KONTURIN SCRIPT OUTPUT.png" >&2
  exit 2
fi

# -noreset keeps the keyboard layout set below (see e2e_window.sh).
if [ -z "${KONTURIN_SCREENSHOT_DISPLAY:-}" ]; then
  export KONTURIN_SCREENSHOT_DISPLAY=1
  exec timeout 120 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" \
    bash "$0" "$@"
fi

konturin="$1"
script="$2"
output="$3"
app_pid=""
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; true' EXIT

setxkbmap -layout ru

QT_QPA_PLATFORM=xcb "$konturin" 2>/dev/null &
app_pid=$!
main_window="$(xdotool search --sync --onlyvisible --name '^Контурин$' | head -n 1)"
sleep 0.5
xdotool mousemove --window "$main_window" 100 200 click 1

while IFS= read -r line || [ -n "$line" ]; do
  xdotool type --delay 5 -- "${line%$'\r'}"
  xdotool key Return
done <"$script"
# Back to the top of the script, with the mouse out of the way.
xdotool key ctrl+Home F5
xdotool mousemove 1200 1000
sleep 1
# -strip: no capture dates in the file, so an unchanged window gives an unchanged file.
import -window "$main_window" -strip "$output"
