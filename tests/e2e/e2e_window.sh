#!/usr/bin/env bash
# Drives the real desktop program on a private X server: types a script into the editor as a
# user would, right after the start and without a click (the editor has the keyboard focus),
# presses F5 and checks that the drawing surface shows exactly the picture that konturin-render
# draws from the same script. Ctrl+E then saves the picture through the real file dialog, and
# the PNG file must equal konturin-render's picture too. A second script has a faulty line: the
# error box must appear, and once it is closed the surface must show the lines above the fault.
# Then step mode: F8, the cursor moved with the arrow keys, and the surface must show what
# konturin-render --upto draws for the cursor's line, with the cross at the current point; F8
# again shows the whole picture. Last, a Ctrl+click on a figure must put the cursor at the start
# of the line that drew it, which the typed marker shows in the script saved with Ctrl+S.
#
# The scripts are typed key by key through the completion popup (see type_lines in e2e_lib.sh).
#
# Usage: e2e_window.sh KONTURIN KONTURIN_RENDER
# Keeps its captures in $E2E_ARTIFACTS (default: a temporary folder) for a look after a failure.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 KONTURIN KONTURIN_RENDER" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
run_in_private_x_server 180 "$0" "$@"

konturin="$1"
render="$2"
make_work_folder
trap e2e_cleanup EXIT

# Crops the drawing surface out of a capture of the main window.
capture_surface() {
  import -window "$main_window" "$work/window.png"
  convert "$work/window.png" \
    -crop "${surface_width}x${surface_height}+${surface_left}+$(surface_top "$main_window")" \
    +repage "$1"
}

# Number of pixels that differ; "x" when the pictures cannot be compared at all.
differing_pixels() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

# Whether the surface comes to equal the picture within `seconds`, looking at it again and
# again; `diff` keeps the count of differing pixels at the last look.
surface_becomes() {
  local expected="$1" name="$2" seconds="$3" deadline=$((SECONDS + $3))
  while :; do
    capture_surface "$work/$name-surface.png"
    diff="$(differing_pixels "$work/$name-surface.png" "$expected")"
    [ "$diff" = "0" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.25
  done
}

# The program works through the typed keys at its own pace, which on a busy machine can take
# a while, so the surface gets up to half a minute to match.
expect_surface_equals() {
  local expected="$1" name="$2" diff=""
  surface_becomes "$expected" "$name" 30 && return 0
  compare "$work/$name-surface.png" "$expected" "$work/$name-diff.png" 2>/dev/null || true
  fail "$name: the surface differs from konturin-render's picture in $diff pixels"
}

# Empties the editor and redraws, until the surface shows the empty script's picture. Right after
# a box or a dialog closes, the keys can reach the window before its editor has the focus again
# and be lost: then the old text, a letter short, may be drawn, or stop at a faulty line and
# bring a box, which is answered before the next try.
clear_editor() {
  : >"$work/empty.txt"
  render_expected "$work/empty.txt" "$work/empty-expected.png" 0
  for _ in 1 2 3 4 5; do
    xdotool windowfocus --sync "$main_window"
    xdotool key ctrl+a BackSpace F5
    local diff box
    surface_becomes "$work/empty-expected.png" empty 5 && return 0
    box="$(window_named '^Ошибка$')"
    if [ -n "$box" ]; then
      xdotool windowfocus --sync "$box"
      xdotool key Return
      wait_until_gone '^Ошибка$' || true
    fi
  done
  fail "the editor could not be emptied: the surface never showed the empty script's picture"
}

# The script's lines, each ended with Return.
type_script() {
  type_lines "$1"
  xdotool key Return
}

# The picture with a square of one colour over the cross at X, Y (its arms and their edge fit in
# 15 x 15 pixels).
mask_cross() {
  local in="$1" x="$2" y="$3" out="$4"
  convert "$in" -fill '#FF00FF' -draw "rectangle $((x - 7)),$((y - 7)) $((x + 7)),$((y + 7))" \
    "$out"
}

# As expect_surface_equals, in step mode: the surface must equal the picture everywhere but in
# the cross's square at X, Y, and differ from it there (the cross is drawn).
expect_step_equals() {
  local expected="$1" name="$2" x="$3" y="$4" diff="" cross=""
  mask_cross "$expected" "$x" "$y" "$work/$name-expected-masked.png"
  for _ in $(seq 120); do
    capture_surface "$work/$name-surface.png"
    mask_cross "$work/$name-surface.png" "$x" "$y" "$work/$name-surface-masked.png"
    diff="$(differing_pixels "$work/$name-surface-masked.png" "$work/$name-expected-masked.png")"
    cross="$(differing_pixels "$work/$name-surface.png" "$expected")"
    [ "$diff" = "0" ] && [ "$cross" != "0" ] && return 0
    sleep 0.25
  done
  compare "$work/$name-surface.png" "$expected" "$work/$name-diff.png" 2>/dev/null || true
  fail "$name: the surface differs from konturin-render --upto's picture in $diff pixels" \
    "beside the cross ($cross in all)"
}

render_expected() {
  local script="$1" out="$2" expected_status="$3" status=0
  shift 3
  "$render" "$@" "$script" "$out" 2>"$work/render.err" || status=$?
  [ "$status" = "$expected_status" ] ||
    fail "konturin-render $script exited $status, expected $expected_status: $(cat "$work/render.err")"
}

# --- start the program ---------------------------------------------------------------------
park_pointer
use_layout ru
new_profile "$work/profile"
start_program "$konturin" "$work/profile" "$work/konturin.log"
app_pid="$started"
main_window="$(main_window_of "$app_pid")" || fail "the main window did not appear"
focus_new_window "$main_window"

# --- a whole picture -----------------------------------------------------------------------
render_expected "$here/scripts/picture.txt" "$work/picture-expected.png" 0
type_script "$here/scripts/picture.txt"
xdotool key F5
expect_surface_equals "$work/picture-expected.png" picture
echo "picture: the surface equals konturin-render's picture"

# --- saving the picture --------------------------------------------------------------------
exported="$work/exported.png"
save_through_dialog "$app_pid" "$main_window" ctrl+e "$exported"
use_layout ru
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

# --- step mode -----------------------------------------------------------------------------
# picture.txt again. The current point: (0, 0) up to line 3, (160, 110) after lines 4 and 5,
# (260, 200) from line 6 on.
clear_editor
type_script "$here/scripts/picture.txt"
xdotool key F8 ctrl+Home
line=1
step_to() {
  local target="$1" x="$2" y="$3"
  while [ "$line" -lt "$target" ]; do
    xdotool key Down
    line=$((line + 1))
  done
  while [ "$line" -gt "$target" ]; do
    xdotool key Up
    line=$((line - 1))
  done
  render_expected "$here/scripts/picture.txt" "$work/step-$target-expected.png" 0 --upto "$target"
  expect_step_equals "$work/step-$target-expected.png" "step-$target" "$x" "$y"
}
step_to 4 160 110
step_to 6 260 200
step_to 12 260 200
step_to 5 160 110
[ -z "$(window_named '^Ошибка$')" ] || fail "an error box appeared in step mode"
echo "steps: the surface equals konturin-render --upto N for the cursor's line N, with the cross"
xdotool key F8
expect_surface_equals "$work/picture-expected.png" after-steps
echo "steps: F8 again shows the whole picture"

# --- Ctrl+click ----------------------------------------------------------------------------
# The circle's top, (400, 50), was drawn by line 10; (530, 430) by no line.
click_surface() {
  xdotool mousemove --window "$main_window" $((surface_left + $1)) $(($(surface_top "$main_window") + $2))
  sleep 0.3
  xdotool keydown ctrl click 1 keyup ctrl
  sleep 0.3
}
xdotool key ctrl+End
click_surface 400 50
click_surface 530 430
park_pointer
xdotool windowfocus --sync "$main_window"
sleep 0.3
xdotool type --delay 15 -- "// "
marked="$work/marked.txt"
save_through_dialog "$app_pid" "$main_window" ctrl+s "$marked"
use_layout ru
expected_line="// $(sed -n 10p "$here/scripts/picture.txt")"
got_line="$(sed -n 10p "$marked" | tr -d '\r')"
[ "$got_line" = "$expected_line" ] ||
  fail "after the Ctrl+click the marker went elsewhere: line 10 is \"$got_line\""
[ "$(grep -c '^// ' "$marked")" = 2 ] || fail "the marker was typed more than once: $(cat "$marked")"
echo "ctrl+click: the cursor went to the start of the line that drew the figure"
