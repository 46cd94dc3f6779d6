#!/usr/bin/env bash
# Kills the real desktop program while it holds unsaved work and starts it again, on a private X
# server. The new window must offer the work back in a "Восстановление" box. Accepted, the work
# comes back exactly as typed, as unsaved, and under its file name when it had one: Ctrl+S then
# writes it to that file without asking. Declined, it is gone for good, and the next start
# offers nothing; so is the work of a window closed with "Нет" to saving it. A window started
# while another one runs must leave the other's work alone.
#
# Each part runs with a home and a data folder of its own, so that no copy of a part, nor of
# the user's own work, is offered in another.
#
# Usage: e2e_recovery.sh KONTURIN KONTURIN_RENDER
# konturin-render is taken for the same command line as the other end-to-end scripts; no picture
# is compared here. Keeps the logs, captures and profiles in $E2E_ARTIFACTS (default: a
# temporary folder) for a look after a failure.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 KONTURIN KONTURIN_RENDER" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"
run_in_private_x_server 240 "$0" "$@"

konturin="$1"
work="${E2E_ARTIFACTS:-$(mktemp -d)}"
mkdir -p "$work"
# The documents' paths are typed into the file dialog: absolute, and on the English keyboard.
work="$(cd "$work" && pwd)"
(LC_ALL=C && [[ "$work" != *[![:print:]]* ]]) || {
  echo "FAIL: the work folder's path $work is not plain ASCII" >&2
  exit 1
}

running=()  # the programs started and not reaped yet

cleanup() {
  local status=$? pid
  for pid in "${running[@]}"; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  # A temporary folder of our own is only worth keeping after a failure.
  if [ "$status" = 0 ] && [ -z "${E2E_ARTIFACTS:-}" ]; then
    rm -rf "$work"
  fi
}
trap cleanup EXIT

readonly save_dialog='^(Сохранить как|Save As)$'
readonly open_dialog='^(Открыть|Open)$'
readonly recovery_box='^Восстановление$'
readonly question_box='^Вопрос$'
# The boxes' Да and Нет buttons, pressed by their accelerators on the Russian keyboard.
readonly answer_yes=alt+Cyrillic_de
readonly answer_no=alt+Cyrillic_en

# --- profiles and programs -----------------------------------------------------------------

# A fresh home and data folder for the programs started from now on.
new_profile() {
  profile="$work/$1"
  rm -rf -- "$profile"
  mkdir -p "$profile/home" "$profile/data" "$profile/config" "$profile/runtime"
  chmod 700 "$profile/runtime"
  recovery="$profile/data/Контурин/recovery"
}

# Starts the program in the current profile; its process id goes to $started.
start_program() {
  local log="$work/$1.log"
  HOME="$profile/home" XDG_DATA_HOME="$profile/data" XDG_CONFIG_HOME="$profile/config" \
    XDG_RUNTIME_DIR="$profile/runtime" QT_QPA_PLATFORM=xcb "$konturin" >"$log" 2>&1 &
  started=$!
  running+=("$started")
}

forget_program() {
  local kept=() other
  for other in "${running[@]}"; do
    [ "$other" = "$1" ] || kept+=("$other")
  done
  running=("${kept[@]}")
}

# As a crash would: nothing of the program's own runs.
kill_program() {
  { kill -s KILL "$1" && wait "$1"; } 2>/dev/null || true
  forget_program "$1"
}

# Waits up to half a minute for the program to end, which it must do without a fault.
expect_exit() {
  local pid="$1" status=0
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    fail "the program did not end after its window was closed"
  fi
  wait "$pid" || status=$?
  forget_program "$pid"
  [ "$status" = 0 ] || fail "the program ended with status $status"
}

# Closes a window without unsaved changes: the program ends without a question.
close_program() {
  close_window "$2"
  expect_exit "$1"
}

# Prints the id of the process's main window once it shows, whatever document it names.
main_window_of() {
  wait_for_window '(^| - )Контурин$' 300 "$1"
}

# What a window manager does with a new window, without a click: the program itself has to
# have put the keyboard in the editor. The pauses let it settle after the map and the focus,
# which nothing outside the program can see.
focus_new_window() {
  sleep 0.5
  xdotool windowfocus --sync "$1"
  sleep 0.3
}

# --- the texts and the recovery folder -----------------------------------------------------

# The editor's text for the lines of a file: joined by line breaks, none after the last.
editor_text() {
  head -c -1 "$1"
}

# A saved script: every line ends in CR LF.
saved_file() {
  sed 's/$/\r/' "$1"
}

copies() {
  find "$recovery" -maxdepth 1 -type f -name '*.copy' 2>/dev/null | sort
}

# A copy ends with the editor's text.
copy_holds() {
  local size
  size="$(stat -c %s "$2")"
  tail -c "$size" "$1" 2>/dev/null | cmp -s - "$2"
}

# Prints the copy that holds the text (a file) once it is on disk: the first copy can come at a
# pause in the typing, before the last letters. Up to 20 s: it follows the last change by a
# second, and a busy machine types slowly.
wait_for_copy_holding() {
  local copy
  for _ in $(seq 200); do
    while IFS= read -r copy; do
      if copy_holds "$copy" "$1"; then
        echo "$copy"
        return 0
      fi
    done < <(copies)
    sleep 0.1
  done
  return 1
}

wait_for_no_copies() {
  for _ in $(seq 100); do
    [ -z "$(copies)" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- the window ----------------------------------------------------------------------------

expect_caption() {
  local window="$1" expected="$2" caption=""
  for _ in $(seq 50); do
    caption="$(xdotool getwindowname "$window")"
    [ "$caption" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "the caption is \"$caption\", expected \"$expected\""
}

# Presses a shortcut in the main window and prints the id of the window it opened. Pressed once
# more should the window not come within a few seconds: the shortcut can miss while the
# keyboard layout settles. A second press while the first one's window is still on its way is
# lost on the blocked main window.
press_for_window() {
  local pid="$1" main="$2" key="$3" name="$4" found=""
  for attempt in 1 2; do
    xdotool windowfocus --sync "$main"
    xdotool key "$key"
    found="$(wait_for_window "$name" $((attempt == 1 ? 80 : 300)) "$pid")" && break
  done
  [ -n "$found" ] || return 1
  echo "$found"
}

# Answers a box or dialog of the process with the key, which must close it. Pressed once more
# should the box still be there after a few seconds: a box that has only just appeared can miss
# a key.
answer_box() {
  local pid="$1" box="$2" name="$3" key="$4"
  for attempt in 1 2; do
    [ -n "$(window_named "$name" "$pid")" ] || return 0
    xdotool windowfocus --sync "$box"
    xdotool key "$key"
    wait_until_gone "$name" "$pid" $((attempt == 1 ? 80 : 300)) && return 0
  done
  fail "$key did not close the window named $name"
}

# Waits for the recovery box of the process, keeps a capture of it under the name and answers it
# with the key.
answer_recovery() {
  local pid="$1" key="$2" name="$3" box
  box="$(wait_for_window "$recovery_box" 300 "$pid")" || fail "no recovery box at the start"
  import -window "$box" "$work/$name-box.png"
  use_layout ru
  answer_box "$pid" "$box" "$recovery_box" "$key"
}

# Unsaved changes: opening another document first asks whether to save them. Escape cancels.
expect_unsaved() {
  local pid="$1" main="$2" box
  use_layout us
  box="$(press_for_window "$pid" "$main" ctrl+o "$question_box")" ||
    fail "Ctrl+O did not ask about unsaved changes: the document counts as saved"
  answer_box "$pid" "$box" "$question_box" Escape
}

# Runs the start-up's offer to its end: the window takes a key only after it. Opens the open
# dialog, which comes at once for a document without changes, and closes it again.
expect_no_recovery_offer() {
  local pid="$1" main="$2" dialog
  use_layout us
  dialog="$(press_for_window "$pid" "$main" ctrl+o "$open_dialog")" || {
    [ -z "$(window_named "$recovery_box")" ] || fail "a recovery box appeared"
    fail "Ctrl+O opened no file dialog"
  }
  [ -z "$(window_named "$recovery_box")" ] || fail "a recovery box appeared"
  answer_box "$pid" "$dialog" "$open_dialog" Escape
}

# Saves an untitled document under the path through the real Save As dialog.
save_as() {
  local pid="$1" main="$2" path="$3" dialog
  # An old file would bring the overwrite question, and its name the dialog's completion popup.
  rm -f "$path"
  use_layout us
  dialog="$(press_for_window "$pid" "$main" ctrl+s "$save_dialog")" ||
    fail "Ctrl+S opened no Save As dialog"
  xdotool windowfocus --sync "$dialog"
  # The name field has the focus when the dialog opens.
  xdotool type --delay 15 -- "$path"
  xdotool key Return
  wait_until_gone "$save_dialog" "$pid" || fail "Enter did not close the Save As dialog"
  # The program writes the file whole under another name and then renames it: once the name is
  # there, the file is complete.
  for _ in $(seq 120); do
    [ -e "$path" ] && return 0
    sleep 0.25
  done
  fail "the document was not saved to $path"
}

# Ctrl+S on a document with a name writes it there, with no dialog nor question on the way.
save_in_place() {
  local pid="$1" main="$2" path="$3" expected="$4" stray
  use_layout us
  xdotool windowfocus --sync "$main"
  xdotool key ctrl+s
  for _ in $(seq 120); do
    cmp -s "$path" "$expected" && return 0
    stray="$(xdotool search --all --onlyvisible --pid "$pid" --name \
      "$save_dialog|$question_box|^Ошибка$" getwindowname %@ 2>/dev/null || true)"
    [ -z "$stray" ] || fail "Ctrl+S showed \"$stray\" instead of saving to $path"
    sleep 0.25
  done
  fail "Ctrl+S did not write the document to $path"
}

# --- the work of a new document, taken back ------------------------------------------------
# The pointer stays off the windows: with no window manager the X server sends keys to the
# window under the pointer unless a window has the input focus.
xdotool mousemove 1270 1010
new_profile accepted
lines="$work/accepted-lines.txt"
printf '%s\n' 'Линия 10, 10, 100, 100' 'Цвет_рисования КРАСНЫЙ' 'Окружность 60, 50, 30' >"$lines"
editor_text "$lines" >"$work/accepted-text.txt"
saved_file "$lines" >"$work/accepted-expected.txt"

start_program accepted-1
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear"
focus_new_window "$main"
use_layout ru
type_lines "$lines"
old_copy="$(wait_for_copy_holding "$work/accepted-text.txt")" ||
  fail "no recovery copy of the typed text in $recovery"
kill_program "$pid"

start_program accepted-2
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear after the kill"
answer_recovery "$pid" "$answer_yes" accepted-2
expect_caption "$main" "Контурин"
# The work is the new window's now: its own copy replaces the old one.
new_copy="$(wait_for_copy_holding "$work/accepted-text.txt")" ||
  fail "the taken-back work has no recovery copy"
[ "$new_copy" != "$old_copy" ] || fail "the new window kept the dead window's copy"
[ ! -e "$old_copy" ] || fail "the dead window's copy stayed after it was taken back"
expect_unsaved "$pid" "$main"
saved="$work/accepted.txt"
save_as "$pid" "$main" "$saved"
cmp "$saved" "$work/accepted-expected.txt" ||
  fail "the taken-back text differs from the typed one, see $saved"
expect_caption "$main" "$saved - Контурин"
wait_for_no_copies || fail "the recovery copy stayed after the save"
echo "new document: taken back after a kill as typed and unsaved, and saved"

# --- the work of a saved document, taken back ----------------------------------------------
more='Прямоугольник 20, 20, 80, 90'
cp "$lines" "$work/more-lines.txt"
echo "$more" >>"$work/more-lines.txt"
editor_text "$work/more-lines.txt" >"$work/more-text.txt"
saved_file "$work/more-lines.txt" >"$work/more-expected.txt"

xdotool windowfocus --sync "$main"
xdotool key ctrl+End Return
use_layout ru
xdotool type --delay 15 -- "$more"
wait_for_copy_holding "$work/more-text.txt" >/dev/null ||
  fail "no recovery copy of the saved document's changes"
kill_program "$pid"

start_program accepted-3
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear after the second kill"
answer_recovery "$pid" "$answer_yes" accepted-3
expect_caption "$main" "$saved - Контурин"
expect_unsaved "$pid" "$main"
save_in_place "$pid" "$main" "$saved" "$work/more-expected.txt"
wait_for_no_copies || fail "the recovery copy stayed after saving the saved document"
close_program "$pid" "$main"
echo "saved document: taken back under its name, and Ctrl+S writes it there"

# --- declined ------------------------------------------------------------------------------
new_profile declined
editor_text "$lines" >"$work/declined-text.txt"
start_program declined-1
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear"
focus_new_window "$main"
use_layout ru
type_lines "$lines"
wait_for_copy_holding "$work/declined-text.txt" >/dev/null ||
  fail "no recovery copy of the typed text in $recovery"
kill_program "$pid"

start_program declined-2
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear after the kill"
answer_recovery "$pid" "$answer_no" declined-2
wait_for_no_copies || fail "the declined copy stayed in $recovery"
expect_caption "$main" "Контурин"
declined="$work/declined.txt"
save_as "$pid" "$main" "$declined"
[ -z "$(tr -d '\r\n' <"$declined")" ] || fail "the declined text came into the editor anyway"
close_program "$pid" "$main"

start_program declined-3
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear"
focus_new_window "$main"
expect_no_recovery_offer "$pid" "$main"
close_program "$pid" "$main"
echo "declined: the copy is gone, and the next start offers nothing"

# --- closed without saving ------------------------------------------------------------------
new_profile closed
editor_text "$lines" >"$work/closed-text.txt"
start_program closed-1
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear"
focus_new_window "$main"
use_layout ru
type_lines "$lines"
wait_for_copy_holding "$work/closed-text.txt" >/dev/null ||
  fail "no recovery copy of the typed text in $recovery"
close_window "$main"
box="$(wait_for_window "$question_box" 300 "$pid")" ||
  fail "closing the window with unsaved changes asked nothing"
use_layout ru
answer_box "$pid" "$box" "$question_box" "$answer_no"
expect_exit "$pid"
[ -z "$(copies)" ] || fail "closing without saving left the recovery copy behind"

start_program closed-2
pid="$started"
main="$(main_window_of "$pid")" || fail "the main window did not appear"
focus_new_window "$main"
expect_no_recovery_offer "$pid" "$main"
close_program "$pid" "$main"
echo "closed without saving: no copy stays, and the next start offers nothing"

# --- two windows at once -------------------------------------------------------------------
new_profile two
editor_text "$lines" >"$work/two-text.txt"
start_program two-first
first="$started"
first_main="$(main_window_of "$first")" || fail "the first window did not appear"
focus_new_window "$first_main"
use_layout ru
type_lines "$lines"
first_copy="$(wait_for_copy_holding "$work/two-text.txt")" ||
  fail "no recovery copy of the first window's text"
cp "$first_copy" "$work/two-first-copy"

start_program two-second
second="$started"
second_main="$(main_window_of "$second")" || fail "the second window did not appear"
focus_new_window "$second_main"
expect_no_recovery_offer "$second" "$second_main"
expect_caption "$second_main" "Контурин"
cmp -s "$first_copy" "$work/two-first-copy" ||
  fail "the second window touched the running window's copy"

# Once the first window has died, its work is offered to the next window, while the second one
# still runs: the second one left it alone only because its owner was running. Escape declines.
kill_program "$first"
start_program two-third
pid="$started"
main="$(main_window_of "$pid")" || fail "the third window did not appear"
answer_recovery "$pid" Escape two-third
wait_for_no_copies || fail "Escape in the recovery box kept the copy"
close_program "$pid" "$main"
close_program "$second" "$second_main"
echo "two windows: a running window's work is never offered, a dead one's is"
