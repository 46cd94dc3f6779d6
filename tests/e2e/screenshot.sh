#!/usr/bin/env bash
# Takes the README's picture of the main window: starts the real program on a private X server,
# types SCRIPT into the editor, presses F5 and saves the window as OUTPUT.png. With --help-window
# it also presses F1 and saves the part of the screen that shows both windows. With --hover X,Y
# the pointer rests on the surface's pixel (X, Y), so the window shows its coordinates. With
# --step LINE it turns step mode on (F8) with the cursor on LINE: the picture up to that line.
#
# Usage: screenshot.sh KONTURIN SCRIPT OUTPUT.png [--help-window] [--hover X,Y] [--step LINE]
set -euo pipefail

usage() {
  echo "usage: $0 KONTURIN SCRIPT OUTPUT.png [--help-window] [--hover X,Y] [--step LINE]" >&2
  exit 2
}
[ $# -ge 3 ] || usage
arguments=("$@")
konturin="$1"
script="$2"
output="$3"
with_help=""
hover=""
step=""
shift 3
while [ $# -gt 0 ]; do
  case "$1" in
    --help-window) with_help=1 ;;
    --hover)
      [[ "${2:-}" =~ ^[0-9]+,[0-9]+$ ]] || usage
      hover="$2"
      shift
      ;;
    --step)
      [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage
      step="$2"
      shift
      ;;
    *) usage ;;
  esac
  shift
done

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
run_in_private_x_server 120 "$0" "${arguments[@]}"

make_work_folder
trap e2e_cleanup EXIT

park_pointer
use_layout ru
new_profile "$work/profile"
start_program "$konturin" "$work/profile" "$work/konturin.log"
main_window="$(main_window_of "$started")" || fail "the main window did not appear"
focus_new_window "$main_window"

type_lines "$script"
# Back to the top of the script, below which the gutter shows one empty line.
xdotool key Return ctrl+Home F5
if [ -n "$step" ]; then
  xdotool key F8
  [ "$step" -gt 1 ] && xdotool key --repeat $((step - 1)) --delay 30 Down
fi
if [ -n "$with_help" ]; then
  xdotool key F1
  help_window="$(wait_for_window '^Справка$')" || fail "F1 opened no help window"
fi
if [ -n "$hover" ]; then
  xdotool mousemove --window "$main_window" $((surface_left + 10#${hover%,*})) \
    $(($(surface_top "$main_window") + 10#${hover#*,}))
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
import -window "$main_window" "$work/main.png"
import -window "$help_window" "$work/help.png"
convert -size "$((right - left))x$((bottom - top))" xc:'#d6d6d6' \
  "$work/main.png" -geometry "+$((main_X - left))+$((main_Y - top))" -composite \
  "$work/help.png" -geometry "+$((help_X - left))+$((help_Y - top))" -composite \
  -strip "$output"
