#!/usr/bin/env bash
# Kills the real desktop program while it holds unsaved work and starts it again, on a private X
# server, and checks what the next start offers back in its "Восстановление" box. Each scenario
# is a row of the table below; one driver runs the rows one after the other, each with a home and
# a data folder of its own, so that no copy of a row, nor of the user's own work, is offered in
# another. The driver names each row as it runs it and goes on after a row fails.
#
# Usage: e2e_recovery.sh KONTURIN KONTURIN_RENDER [ROW...]
# konturin-render is taken for the same command line as the other end-to-end scripts; no picture
# is compared here. With ROWs, only those rows run. Keeps each row's logs, captures, documents
# and profile in its own folder of $E2E_ARTIFACTS (default: a temporary folder) for a look after
# a failure.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 KONTURIN KONTURIN_RENDER [ROW...]" >&2
  exit 2
fi

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=e2e_lib.sh
source "$here/e2e_lib.sh"

# --- the scenarios -------------------------------------------------------------------------
# A row is "name: step; step; ...". The steps act on the window started last, or on the one
# named by back-to. TEXT names lines to type (see text_lines), DOC a document in the row's folder.
#
#   start [NAME]        starts a window (named, when more than one runs) and waits for it
#   type TEXT           types into the editor, which has the keyboard without a click
#   append TEXT         types on a new line after the editor's last one
#   kill                kills the window's program, as a crash would
#   close               closes the window, which asks nothing; the program ends cleanly
#   close-answering K   closes the window, which asks about its unsaved work; answers K
#   back-to NAME        acts on that window from now on
#   recover K           answers the start's "Восстановление" box with K: Да, Нет or Escape
#   no-offer            the start offers nothing back
#   caption untitled|DOC  the window's caption names no document, or DOC
#   modified            the document counts as unsaved: Ctrl+O asks about it first
#   save-as DOC         saves through the real Save As dialog
#   save DOC TEXT       Ctrl+S writes TEXT to DOC with no dialog nor question
#   file-is DOC TEXT    DOC holds exactly TEXT as a saved script
#   file-blank DOC      DOC holds no text
#   copy-holds TEXT     a recovery copy of TEXT is on disk; it becomes "the copy"
#   copy-replaced TEXT  a new copy of TEXT took the place of the copy
#   copy-untouched      the copy is as copy-holds found it
#   copy-kept TEXT      the copy is still there and still holds TEXT
#   no-copies           no recovery copy is left
readonly scenarios=(
  # The work of a new document comes back as typed and as unsaved, and the window keeps it in a
  # copy of its own. Saved, it is that window's document: its next changes come back under its
  # name, and Ctrl+S writes them there.
  'taken-back:
     start; type base; copy-holds base; kill;
     start; recover Да; caption untitled; copy-replaced base; modified;
     save-as doc; file-is doc base; caption doc; no-copies;
     append more; copy-holds base+more; kill;
     start; recover Да; caption doc; modified; save doc base+more; no-copies; close'
  # Declined, the work is gone for good.
  'declined:
     start; type base; copy-holds base; kill;
     start; recover Нет; no-copies; caption untitled; save-as blank; file-blank blank; close;
     start; no-offer; close'
  # The work of a window closed with "Нет" to saving goes with it.
  'closed-unsaved:
     start; type base; copy-holds base; close-answering Нет; no-copies;
     start; no-offer; close'
  # A running window's work is never offered to another one. Once that window has died, its
  # work is offered to the next window while the second one still runs: the second one left it
  # alone only because its owner was running.
  'two-windows:
     start first; type base; copy-holds base;
     start second; no-offer; caption untitled; copy-untouched;
     back-to first; kill;
     start third; recover Нет; no-copies; close;
     back-to second; close'
  # Escape puts the question off: the editor stays empty, the copy stays, and the next start
  # offers it again.
  'escape-keeps:
     start; type base; copy-holds base; kill;
     start; recover Escape; caption untitled; save-as blank; file-blank blank;
     copy-kept base; close;
     start; recover Да; caption untitled; copy-replaced base; modified;
     save-as doc; file-is doc base; no-copies; close'
)

# The lines of each text; NAME+NAME joins texts.
text_lines() {
  case "$1" in
    base) printf '%s\n' 'Линия 10, 10, 100, 100' 'Цвет_рисования КРАСНЫЙ' 'Окружность 60, 50, 30' ;;
    more) printf '%s\n' 'Прямоугольник 20, 20, 80, 90' ;;
    *+*)
      text_lines "${1%%+*}"
      text_lines "${1#*+}"
      ;;
    *) return 1 ;;
  esac
}

# --- texts, documents and copies -------------------------------------------------------------

# Prints the file that holds the text in the form: "lines" to type, "editor" for the editor's
# text (joined by line breaks, none after the last) or "saved" for a saved script (every line
# ending in CR LF). Call it as `variable="$(text_file ...)"`, so that a wrong name stops the row.
text_file() {
  local folder="$work/texts/$1"
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    text_lines "$1" >"$folder/lines" || fail "no text named $1"
    head -c -1 "$folder/lines" >"$folder/editor"
    sed 's/$/\r/' "$folder/lines" >"$folder/saved"
  fi
  echo "$folder/$2"
}

document() {
  echo "$row_folder/$1.txt"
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

# Prints a copy other than OTHER that holds the editor's text (a file) once it is on disk: the
# first copy can come at a pause in the typing, before the last letters. Up to 20 s: it follows
# the last change by a second, and a busy machine types slowly.
# Usage: wait_for_copy_holding EDITOR_TEXT [OTHER]
wait_for_copy_holding() {
  local found
  for _ in $(seq 200); do
    while IFS= read -r found; do
      if [ "$found" != "${2:-}" ] && copy_holds "$found" "$1"; then
        echo "$found"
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

# --- the windows -----------------------------------------------------------------------------

readonly open_dialog='^(Открыть|Open)$'
readonly recovery_box='^Восстановление$'
readonly question_box='^Вопрос$'

# A box's answer as a key: Да and Нет by their accelerators on the Russian keyboard.
answer_key() {
  case "$1" in
    Да) echo alt+Cyrillic_de ;;
    Нет) echo alt+Cyrillic_en ;;
    Escape) echo Escape ;;
    *) fail "no answer named $1" ;;
  esac
}

# Gives the current window the keyboard; a window that has only just shown gets it as a new
# window does from a window manager.
focus_current() {
  if [ -n "${fresh[$current]:-}" ]; then
    focus_new_window "${main[$current]}"
    fresh[$current]=""
  else
    xdotool windowfocus --sync "${main[$current]}"
  fi
}

expect_caption() {
  local expected="$1" caption=""
  for _ in $(seq 50); do
    caption="$(xdotool getwindowname "${main[$current]}")"
    [ "$caption" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "the caption is \"$caption\", expected \"$expected\""
}

# Ctrl+S on a document with a name writes it there, with no dialog nor question on the way.
save_in_place() {
  local path="$1" expected="$2" stray
  use_layout us
  xdotool windowfocus --sync "${main[$current]}"
  xdotool key ctrl+s
  for _ in $(seq 120); do
    cmp -s "$path" "$expected" && return 0
    stray="$(xdotool search --all --onlyvisible --pid "${pid[$current]}" --name \
      "$save_dialog|$question_box|^Ошибка$" getwindowname %@ 2>/dev/null || true)"
    [ -z "$stray" ] || fail "Ctrl+S showed \"$stray\" instead of saving to $path"
    sleep 0.25
  done
  fail "Ctrl+S did not write the document to $path"
}

# --- the steps -------------------------------------------------------------------------------

step_start() {
  local name="${1:-window}"
  starts=$((starts + 1))
  start_program "$konturin" "$row_folder/profile" "$row_folder/$starts-$name.log"
  current="$name"
  pid[$name]="$started"
  main[$name]="$(main_window_of "$started")" || fail "the main window did not appear"
  fresh[$name]=1
}

step_type() {
  local lines
  lines="$(text_file "$1" lines)"
  focus_current
  use_layout ru
  type_lines "$lines"
}

step_append() {
  local lines
  lines="$(text_file "$1" lines)"
  focus_current
  xdotool key ctrl+End Return
  use_layout ru
  type_lines "$lines"
}

step_kill() {
  kill_program "${pid[$current]}"
}

step_close() {
  close_window "${main[$current]}"
  expect_exit "${pid[$current]}"
}

step_close_answering() {
  local key box
  key="$(answer_key "$1")"
  close_window "${main[$current]}"
  box="$(wait_for_window "$question_box" 300 "${pid[$current]}")" ||
    fail "closing the window with unsaved changes asked nothing"
  use_layout ru
  answer_box "${pid[$current]}" "$box" "$question_box" "$key"
  expect_exit "${pid[$current]}"
}

step_back_to() {
  [ -n "${pid[$1]:-}" ] || fail "no window named $1 was started"
  current="$1"
}

# Keeps a capture of the box before the answer.
step_recover() {
  local key box
  key="$(answer_key "$1")"
  box="$(wait_for_window "$recovery_box" 300 "${pid[$current]}")" ||
    fail "no recovery box at the start"
  import -window "$box" "$row_folder/$starts-recovery-box.png"
  use_layout ru
  answer_box "${pid[$current]}" "$box" "$recovery_box" "$key"
  # The window had all the time the box took to settle.
  fresh[$current]=""
}

# Unsaved changes: opening another document first asks whether to save them. Escape cancels.
step_modified() {
  local box
  use_layout us
  focus_current
  box="$(press_for_window "${pid[$current]}" "${main[$current]}" ctrl+o "$question_box")" ||
    fail "Ctrl+O did not ask about unsaved changes: the document counts as saved"
  answer_box "${pid[$current]}" "$box" "$question_box" Escape
}

# Runs the start-up's offer to its end: the window takes a key only after it. Opens the open
# dialog, which comes at once for a document without changes, and closes it again.
step_no_offer() {
  local dialog
  use_layout us
  focus_current
  dialog="$(press_for_window "${pid[$current]}" "${main[$current]}" ctrl+o "$open_dialog")" || {
    [ -z "$(window_named "$recovery_box")" ] || fail "a recovery box appeared"
    fail "Ctrl+O opened no file dialog"
  }
  [ -z "$(window_named "$recovery_box")" ] || fail "a recovery box appeared"
  answer_box "${pid[$current]}" "$dialog" "$open_dialog" Escape
}

step_caption() {
  if [ "$1" = untitled ]; then
    expect_caption "Контурин"
  else
    expect_caption "$(document "$1") - Контурин"
  fi
}

step_save_as() {
  focus_current
  save_through_dialog "${pid[$current]}" "${main[$current]}" ctrl+s "$(document "$1")"
}

step_save() {
  local saved
  saved="$(text_file "$2" saved)"
  save_in_place "$(document "$1")" "$saved"
}

step_file_is() {
  local saved
  saved="$(text_file "$2" saved)"
  cmp "$(document "$1")" "$saved" || fail "$(document "$1") differs from the text $2 as typed"
}

step_file_blank() {
  [ -z "$(tr -d '\r\n' <"$(document "$1")")" ] || fail "$(document "$1") holds text"
}

step_copy_holds() {
  local editor
  editor="$(text_file "$1" editor)"
  copy="$(wait_for_copy_holding "$editor")" ||
    fail "no recovery copy of the text $1 in $recovery"
  cp "$copy" "$row_folder/copy-as-found"
}

# The work is the new window's now: its own copy replaces the old one, which goes once the new
# one is on disk.
step_copy_replaced() {
  local old="$copy" editor
  editor="$(text_file "$1" editor)"
  copy="$(wait_for_copy_holding "$editor" "$old")" ||
    fail "no new recovery copy of the text $1 beside the old one"
  for _ in $(seq 100); do
    [ -e "$old" ] || return 0
    sleep 0.1
  done
  fail "the old copy $old stayed beside the new one"
}

step_copy_untouched() {
  cmp -s "$copy" "$row_folder/copy-as-found" || fail "the copy $copy changed or went"
}

# Checked once, with no wait: a copy that is to go goes when the box closes.
step_copy_kept() {
  local editor
  editor="$(text_file "$1" editor)"
  [ -e "$copy" ] || fail "the copy $copy went"
  copy_holds "$copy" "$editor" || fail "the copy $copy no longer holds the text $1"
}

step_no_copies() {
  wait_for_no_copies || fail "a recovery copy stayed in $recovery"
}

# --- the driver ------------------------------------------------------------------------------
# Parsed with bash's own words, not with pipes and subshells, whose forks cost seconds per run on
# a loaded machine.

# Sets steps to the row's steps and step_functions to the functions that run them.
read_row() {
  local raw words step
  steps=()
  step_functions=()
  IFS=';' read -r -d '' -a raw <<<"${1#*:}" || true
  for step in "${raw[@]}"; do
    read -r -d '' -a words <<<"$step" || true
    [ ${#words[@]} -gt 0 ] || continue
    steps+=("${words[*]}")
    step_functions+=("step_${words[0]//-/_}")
  done
}

# A misspelt step fails before any X server starts.
check_table() {
  local row i
  for row in "${scenarios[@]}"; do
    read_row "$row"
    for i in "${!steps[@]}"; do
      declare -F "${step_functions[$i]}" >/dev/null || {
        echo "FAIL: row ${row%%:*}: no step named ${steps[$i]%% *}" >&2
        exit 2
      }
    done
  done
}

# Runs in a process of its own, so that a failing step ends only its row, with its programs.
run_row() {
  local row="$1" i now words
  row_folder="$work/${row%%:*}"
  recovery="$row_folder/profile/data/Контурин/recovery"
  starts=0
  current=""
  copy=""
  step=""
  declare -gA pid=() main=() fresh=()
  # What an earlier run left here would mix with this run's logs.
  rm -rf -- "$row_folder"
  new_profile "$row_folder/profile"
  # fail keeps its capture of the screen in the row's folder.
  work="$row_folder"
  trap 'status=$?; stop_programs; [ "$status" = 0 ] || echo "   failed at: $step" >&2' EXIT
  read_row "$row"
  for i in "${!steps[@]}"; do
    step="${steps[$i]}"
    # When each step began, for a look at a slow or failed row.
    now="$EPOCHREALTIME"
    printf '%(%T)T.%.2s %s\n' "${now%.*}" "${now#*.}" "$step" >>"$row_folder/steps.log"
    read -ra words <<<"$step"
    "${step_functions[$i]}" "${words[@]:1}"
  done
}

# Names no row of the table misses.
check_rows_asked() {
  local asked row known
  for asked in "$@"; do
    known=""
    for row in "${scenarios[@]}"; do
      [ "${row%%:*}" != "$asked" ] || known=1
    done
    [ -n "$known" ] || {
      echo "FAIL: no row named $asked" >&2
      exit 2
    }
  done
}

check_table
check_rows_asked "${@:3}"
run_in_private_x_server 240 "$0" "$@"

konturin="$1"
shift 2
make_work_folder
trap e2e_cleanup EXIT
park_pointer

failed=()
for row in "${scenarios[@]}"; do
  name="${row%%:*}"
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then
    continue
  fi
  echo "row $name"
  began=$SECONDS
  status=0
  # Waited for rather than run in an `if`, where bash would not stop the row at its first fault.
  run_row "$row" &
  wait $! || status=$?
  if [ "$status" = 0 ]; then
    echo "   passed in $((SECONDS - began)) s"
  else
    echo "   FAILED in $((SECONDS - began)) s"
    failed+=("$name")
  fi
done
[ ${#failed[@]} = 0 ] || fail "rows that failed: ${failed[*]}"
