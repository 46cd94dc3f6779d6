#!/usr/bin/env bash
# Drives the real desktop program on a private X server: types a script into the editor as a
# user would, right after the start and without a click (the editor has the keyboard focus),
# presses F5 and checks that the drawing surface shows exactly the picture that konturin-render
# draws from the same script. Ctrl+E then saves the picture through the real file dialog, and
# the PNG file must equal konturin-render's picture too. A second script has a faulty line: the
# error box must appear, and once it is closed the surface must show the lines above the fault.
#
# The scripts are typed key by key through the completion popup, which opens after two letters
# of a keyword or colour word: their lines must never leave it open at Return, where Enter would
# accept a word instead of breaking the line (a keyword or colour word typed in full closes it
# when no longer word begins with it, a blank closes it otherwise).
#
# Usage: e2e_window.sh KONTURIN KONTURIN_RENDER
# Keeps its captures in $E2E_ARTIFACTS (default: a temporary folder) for a look after a failure.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 KONTURIN KONTURIN_RENDER" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"

# Exit status of the inner run when its X server turned out unusable.
readonly no_display=75

# Re-run inside a fresh X server of our own; no window manager, so nothing moves the windows.
# -noreset: a server that resets when its last client leaves also forgets the keyboard layout.
# Two servers started at the same moment can pick the same display number, so start from a
# random one and try again when the display cannot be reached.
if [ -z "${KONTURIN_E2E_DISPLAY:-}" ]; then
  export KONTURIN_E2E_DISPLAY=1
  for _ in 1 2 3; do
    status=0
    timeout 90 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24 -noreset" \
      bash "$0" "$@" || status=$?
    [ "$status" = "$no_display" ] || exit "$status"
  done
  echo "FAIL: no usable X server" >&2
  exit 1
fi
xdotool getdisplaygeometry >/dev/null 2>&1 || exit "$no_display"

konturin="$1"
render="$2"
work="${E2E_ARTIFACTS:-$(mktemp -d)}"
mkdir -p "$work"
# The saved picture's path is typed into the file dialog: absolute, and on the English keyboard.
work="$(cd "$work" && pwd)"
(LC_ALL=C && [[ "$work" != *[![:print:]]* ]]) || {
  echo "FAIL: the work folder's path $work is not plain ASCII" >&2
  exit 1
}
app_pid=""

cleanup() {
  local status=$?
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  # A temporary folder of our own is only worth keeping after a failure.
  if [ "$status" = 0 ] && [ -z "${E2E_ARTIFACTS:-}" ]; then
    rm -rf "$work"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "captures kept in $work" >&2
  exit 1
}

# The surface's size when the window opens at its default size.
readonly surface_width=543
readonly surface_height=441
# The surface sits 8 pixels into the right panel, which starts after the 237-pixel editor
# panel and the 5-pixel splitter; its bottom edge keeps 4 pixels above the window's.
readonly surface_left=$((237 + 5 + 8))
readonly surface_bottom_margin=4

# A Russian keyboard, so that every letter, digit and sign of the scripts is a real key. Without
# it xdotool remaps a spare key for each Cyrillic letter on the fly, and the program now and
# then reads the key after the remap has been undone and loses the letter. A file name in
# Latin letters is typed on an English keyboard for the same reason.
use_layout() {
  setxkbmap -layout "$1"
  setxkbmap -query | grep -q "^layout: *$1\$" || fail "the keyboard layout $1 did not take"
}
use_layout ru

window_named() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true
}

# Up to half a minute: a busy machine can take long to build a file dialog.
wait_for_window() {
  local name="$1" tenths="${2:-300}" id=""
  for _ in $(seq "$tenths"); do
    id="$(window_named "$name")"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

wait_until_gone() {
  for _ in $(seq 300); do
    [ -z "$(window_named "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Crops the drawing surface out of a capture of the main window.
capture_surface() {
  local out="$1" height top
  height="$(xdotool getwindowgeometry --shell "$main_window" | sed -n 's/^HEIGHT=//p')"
  top=$((height - surface_bottom_margin - surface_height))
  import -window "$main_window" "$work/window.png"
  convert "$work/window.png" -crop "${surface_width}x${surface_height}+${surface_left}+${top}" \
    +repage "$out"
}

# Number of pixels that differ; "x" when the pictures cannot be compared at all.
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# The program works through the typed keys at its own pace, which on a busy machine can take
# a while, so the surface gets up to half a minute to match.
expect_surface_equals() {
  local expected="$1" name="$2" diff=""
  for _ in $(seq 120); do
    capture_surface "$work/$name-surface.png"
    diff="$(differing_pixels "$work/$name-surface.png" "$expected")"
    [ "$diff" = "0" ] && return 0
    sleep 0.25
  done
  compare "$work/$name-surface.png" "$expected" "$work/$name-diff.png" 2>/dev/null || true
  fail "$name: the surface differs from konturin-render's picture in $diff pixels"
}

type_script() {
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    line="${line%$'\r'}"
    xdotool type --delay 15 -- "$line"
    xdotool key Return
  done <"$1"
}

clear_editor() {
  xdotool key ctrl+a BackSpace
}

render_expected() {
  local script="$1" out="$2" expected_status="$3" status=0
  "$render" "$script" "$out" 2>"$work/render.err" || status=$?
  [ "$status" = "$expected_status" ] ||
    fail "konturin-render $script exited $status, expected $expected_status: $(cat "$work/render.err")"
}

# --- start the program ---------------------------------------------------------------------
# The pointer stays off the windows: with no window manager the X server sends keys to the
# window under the pointer unless a window has the input focus, and here keys are to reach only
# the window that was given the focus.
xdotool mousemove 1270 1010
# A data folder of its own: the window keeps recovery copies there, and it must neither find a
# copy that an earlier run or a real window left (it would offer it back in a box) nor leave one
# in the user's folder when it is stopped at the end.
rm -rf "$work/data"
mkdir -p "$work/data"
XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb "$konturin" >"$work/konturin.log" 2>&1 &
app_pid=$!
main_window="$(wait_for_window '^Контурин$')" || fail "the main window did not appear"
sleep 0.5
# What a window manager does with a new window; no click, so which of the window's widgets gets
# the keys is the program's own choice, and it must be the editor.
xdotool windowfocus --sync "$main_window"
sleep 0.3

# --- a whole picture -----------------------------------------------------------------------
render_expected "$here/scripts/picture.txt" "$work/picture-expected.png" 0
type_script "$here/scripts/picture.txt"
xdotool key F5
expect_surface_equals "$work/picture-expected.png" picture
echo "picture: the surface equals konturin-render's picture"

# --- saving the picture --------------------------------------------------------------------
exported="$work/exported.png"
# An old file would bring the overwrite question, and its name the dialog's completion popup.
rm -f "$exported"
# The key goes in on the English layout: on the Russian one xdotool has to map a spare key to the
# Latin letter for the moment, and the shortcut can miss that mapping. Pressed once more should
# the dialog not come within a few seconds.
use_layout us
dialog_caption='^(Сохранить как|Save As)$'
dialog=""
for attempt in 1 2; do
  xdotool windowfocus --sync "$main_window"
  xdotool key ctrl+e
  # The file dialog's caption is Qt's, in Russian when Qt's translation is installed.
  dialog="$(wait_for_window "$dialog_caption" $((attempt == 1 ? 80 : 300)))" && break
done
[ -n "$dialog" ] || {
  import -window root "$work/no-dialog.png"
  fail "Ctrl+E opened no file dialog"
}
xdotool windowfocus --sync "$dialog"
# The name field has the focus when the dialog opens.
xdotool type --delay 15 -- "$exported"
xdotool key Return
wait_until_gone '^(Сохранить как|Save As)$' || {
  import -window root "$work/export-dialog.png"
  fail "Enter did not close the file dialog"
}
use_layout ru
for _ in $(seq 120); do
  [ -e "$exported" ] && break
  sleep 0.25
done
# The program writes the file whole under another name and then renames it: once the name is
# there, the file is complete.
[ -e "$exported" ] || fail "the picture was not saved to $exported"
diff="$(differing_pixels "$exported" "$work/picture-expected.png")"
[ "$diff" = "0" ] || {
  compare "$exported" "$work/picture-expected.png" "$work/exported-diff.png" 2>/dev/null || true
  fail "the saved picture differs from konturin-render's in $diff pixels"
}
echo "export: the saved PNG equals konturin-render's picture"
# The focus fell back to the screen when the dialog closed; the window's own focus is still in
# the editor.
xdotool windowfocus --sync "$main_window"
sleep 0.3

# --- a faulty line -------------------------------------------------------------------------
faulty="$here/scripts/faulty.txt"
readonly fault_line=5
head -n $((fault_line - 1)) "$faulty" >"$work/above-fault.txt"
render_expected "$work/above-fault.txt" "$work/fault-expected.png" 0
render_expected "$faulty" "$work/faulty-render.png" 1

clear_editor
type_script "$faulty"
[ -z "$(window_named '^Ошибка$')" ] || fail "an error box appeared before F5"
xdotool key F5
box="$(wait_for_window '^Ошибка$')" || fail "no error box after F5 on a faulty script"
import -window "$box" "$work/error-box.png"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_until_gone '^Ошибка$' || fail "Enter did not close the error box"
expect_surface_equals "$work/fault-expected.png" fault
[ -z "$(window_named '^Ошибка$')" ] || fail "a second error box appeared after the repaint"
echo "fault: one error box, then the surface shows the lines above the faulty one"
