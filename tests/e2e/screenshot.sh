#!/usr/bin/env bash
# Takes the README's picture of the main window: starts the real program on a private X server,
# types SCRIPT into the editor, presses F5 and saves the window as OUTPUT.png. With --help-window
# it also presses F1 and saves the part of the screen that shows both windows. With --hover X,Y
# the pointer rests on the surface's pixel (X, Y), so the window shows its coordinates.
#
# Usage: screenshot.sh KONTURIN SCRIPT OUTPUT.png [--help-window] [--hover X,Y]
set -euo pipefail

usage() {
  echo "usage: $0 KONTURIN SCRIPT OUTPUT.png [--help-window] [--hover X,Y]" >&2
  exit 2
}
[ $# -ge 3 ] || usage
arguments=("$@")
konturin="$1"
script="$2"
output="$3"
with_help=""
hover=""
shift 3
while [ $# -gt 0 ]; do
  case "$1" in
    --help-window) with_help=1 ;;
    --hover)
      [[ "${2:-}" =~ ^[0-9]+,[0-9]+$ ]] || usage
      hover="$2"
      shift
      ;;
    *) usage ;;
  esac
  shift
done

# -noreset keeps the keyboard layout set below (see e2e_window.sh).
if [ -z "${KONTURIN_SCREENSHOT_DISPLAY:-}" ]; then
  export KONTURIN_SCREENSHOT_DISPLAY=1
  exec timeout 120 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" \
    bash "$0" "${arguments[@]}"
fi

app_pid=""
data=""
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid"; [ -n "$data" ] && rm -rf "$data"; true' EXIT

setxkbmap -layout ru

# The pointer off the windows; the window gets the keyboard as from a window manager, and the
# editor has it from the start (see e2e_window.sh).
xdotool mousemove 1270 1010
# A data folder of its own, so that no recovery copy is offered or left behind.
data="$(mktemp -d)"
XDG_DATA_HOME="$data" QT_QPA_PLATFORM=xcb "$konturin" 2>/dev/null &
app_pid=$!
main_window="$(xdotool search --sync --onlyvisible --name '^Контурин$' | head -n 1)"
sleep 0.5
xdotool windowfocus --sync "$main_window"

while IFS= read -r line || [ -n "$line" ]; do
  xdotool type --delay 5 -- "${line%$'\r'}"
  xdotool key Return
done <"$script"
# Back to the top of the script.
xdotool key ctrl+Home F5
if [ -n "$with_help" ]; then
  xdotool key F1
  help_window="$(xdotool search --sync --onlyvisible --name '^Справка$' | head -n 1)"
fi
if [ -n "$hover" ]; then
  # The surface at its size when the window opens, placed as e2e_window.sh finds it: 250
  # pixels from the window's left edge, its bottom 4 pixels above the window's.
  height="$(xdotool getwindowgeometry --shell "$main_window" | sed -n 's/^HEIGHT=//p')"
  xdotool mousemove --window "$main_window" $((250 + 10#${hover%,*})) \
    $((height - 4 - 441 + 10#${hover#*,}))
fi
sleep 1
# -strip: no capture dates in the file, so an unchanged window gives an unchanged file.
if [ -z "$with_help" ]; then
  import -window "$main_window" -strip "$output"
  exit 0
fi
# The smallest piece of the screen that holds both windows, the help window on top.
eval "$(xdotool getwindowgeometry --shell "$main_window" | sed 's/^/main_/')"
eval "$(xdotool getwindowgeometry --shell "$help_window" | sed 's/^/help_/')"
left=$((main_X < help_X ? main_X : help_X))
top=$((main_Y < help_Y ? main_Y : help_Y))
right=$((main_X + main_WIDTH > help_X + help_WIDTH ? main_X + main_WIDTH : help_X + help_WIDTH))
bottom=$((main_Y + main_HEIGHT > help_Y + help_HEIGHT ? main_Y + main_HEIGHT : help_Y + help_HEIGHT))
# Each window is taken on its own and laid on a plain desk, as the bare X root is black.
pieces="$(mktemp -d)"
import -window "$main_window" "$pieces/main.png"
import -window "$help_window" "$pieces/help.png"
convert -size "$((right - left))x$((bottom - top))" xc:'#d6d6d6' \
  "$pieces/main.png" -geometry "+$((main_X - left))+$((main_Y - top))" -composite \
  "$pieces/help.png" -geometry "+$((help_X - left))+$((help_Y - top))" -composite \
  -strip "$output"
rm -rf "$pieces"
