# shellcheck shell=bash
# What the scripts that drive the real desktop program on a private X server share: the server,
# the program's start with a profile of its own, its windows and boxes, and the keys typed into
# them with xdotool. Source it after `set -euo pipefail`. `fail` names the caller's $work
# folder, where the captures are kept.

e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Exit status of the inner run when its X server turned out unusable.
readonly no_display=75

# The caption of Qt's save dialog, in Russian when Qt's translation is installed.
readonly save_dialog='^(Сохранить как|Save As)$'

# The surface's size when the window opens at its default size. It sits 8 pixels into the right
# panel, which starts after the 237-pixel editor panel and the 5-pixel splitter; its bottom edge
# keeps 4 pixels above the window's. The scripts that source this file use them.
# shellcheck disable=SC2034
readonly surface_width=543
readonly surface_height=441
# shellcheck disable=SC2034
readonly surface_left=$((237 + 5 + 8))
readonly surface_bottom_margin=4

# --- the X server and the work folder ------------------------------------------------------

# Re-runs the calling script inside a fresh X server of its own and exits with its status; in
# that inner run it only checks that the server answers. No window manager, so nothing moves
# the windows. -noreset: a server that resets when its last client leaves also forgets the
# keyboard layout. Two servers started at the same moment can pick the same display number, so
# start from a random one and try again when the display cannot be reached.
# Usage: run_in_private_x_server SECONDS SCRIPT ARGS...
run_in_private_x_server() {
  local seconds="$1" script="$2" status
  shift 2
  if [ -z "${KONTURIN_E2E_DISPLAY:-}" ]; then
    export KONTURIN_E2E_DISPLAY=1
    for _ in 1 2 3; do
      status=0
      timeout "$seconds" xvfb-run -a -n $((100 + RANDOM % 800)) \
        -s "-screen 0 1280x1024x24 -noreset" bash "$script" "$@" || status=$?
      [ "$status" = "$no_display" ] || exit "$status"
    done
    echo "FAIL: no usable X server" >&2
    exit 1
  fi
  xdotool getdisplaygeometry >/dev/null 2>&1 || exit "$no_display"
}

# Sets $work to $E2E_ARTIFACTS, or to a temporary folder that e2e_cleanup removes after a pass.
# Paths in it are typed into file dialogs: absolute, and on the English keyboard.
make_work_folder() {
  work="${E2E_ARTIFACTS:-$(mktemp -d)}"
  mkdir -p "$work"
  work="$(cd "$work" && pwd)"
  (LC_ALL=C && [[ "$work" != *[![:print:]]* ]]) || {
    echo "FAIL: the work folder's path $work is not plain ASCII" >&2
    exit 1
  }
}

# For `trap e2e_cleanup EXIT`: stops the programs still running, and drops a temporary work
# folder of our own, which is only worth keeping after a failure.
e2e_cleanup() {
  local status=$?
  stop_programs
  if [ "$status" = 0 ] && [ -z "${E2E_ARTIFACTS:-}" ] && [ -n "${work:-}" ]; then
    rm -rf "$work"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${work:-}" ]; then
    import -window root "$work/screen-at-failure.png" 2>/dev/null || true
    echo "captures kept in $work" >&2
  fi
  exit 1
}

# --- the program ---------------------------------------------------------------------------

running=()  # the programs started and not reaped yet

# A fresh home, data, config and runtime folder under the path. The window keeps recovery
# copies in its data folder: it must neither find a copy that another run or the user's own
# window left (it would offer it back in a box) nor leave one in the user's folder.
new_profile() {
  rm -rf -- "$1"
  mkdir -p "$1/home" "$1/data" "$1/config" "$1/runtime"
  chmod 700 "$1/runtime"
}

# Starts the program in the profile (see new_profile), its output to the log; its process id
# goes to $started.
# Usage: start_program KONTURIN PROFILE LOG
start_program() {
  HOME="$2/home" XDG_DATA_HOME="$2/data" XDG_CONFIG_HOME="$2/config" \
    XDG_RUNTIME_DIR="$2/runtime" QT_QPA_PLATFORM=xcb "$1" >"$3" 2>&1 &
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

stop_programs() {
  local pid
  for pid in "${running[@]}"; do
    { kill "$pid" && wait "$pid"; } 2>/dev/null || true
  done
  running=()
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

# --- windows -------------------------------------------------------------------------------

# The pointer stays off the windows: with no window manager the X server sends keys to the
# window under the pointer unless a window has the input focus, and keys are to reach only the
# window that was given the focus.
park_pointer() {
  xdotool mousemove 1270 1010
}

# A Russian keyboard, so that every letter, digit and sign of a script is a real key. Without
# it xdotool remaps a spare key for each Cyrillic letter on the fly, and the program now and
# then reads the key after the remap has been undone and loses the letter. Shortcuts and file
# names in Latin letters go in on an English keyboard for the same reason.
use_layout() {
  setxkbmap -layout "$1"
  setxkbmap -query | grep -q "^layout: *$1\$" || fail "the keyboard layout $1 did not take"
}

# The first visible window whose caption matches the regular expression; with a process id,
# only that process's windows count. Empty when there is none.
window_named() {
  local name="$1" pid="${2:-}"
  if [ -n "$pid" ]; then
    xdotool search --all --onlyvisible --pid "$pid" --name "$name" 2>/dev/null | head -n 1 || true
  else
    xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1 || true
  fi
}

# Waits up to TENTHS tenths of a second (half a minute by default: a busy machine can take long
# to build a file dialog) and prints the window's id.
# Usage: wait_for_window NAME [TENTHS] [PID]
wait_for_window() {
  local name="$1" tenths="${2:-300}" pid="${3:-}" id=""
  for _ in $(seq "$tenths"); do
    id="$(window_named "$name" "$pid")"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Usage: wait_until_gone NAME [PID] [TENTHS]
wait_until_gone() {
  for _ in $(seq "${3:-300}"); do
    [ -z "$(window_named "$1" "${2:-}")" ] && return 0
    sleep 0.1
  done
  return 1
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

# Asks the window to close, as a window manager's close button does. Debian's own python3, which
# python3-xlib is installed for, whatever python3 comes first on the PATH.
close_window() {
  /usr/bin/python3 "$e2e_dir/close_window.py" "$1"
}

# --- keys ----------------------------------------------------------------------------------

# Types the file's lines with Return between them, none after the last. The completion popup
# opens after two letters of a keyword or colour word: a line must never leave it open at
# Return, where Enter would accept a word instead of breaking the line.
type_lines() {
  local line first=1
  while IFS= read -r line || [ -n "$line" ]; do
    [ "$first" = 1 ] || xdotool key Return
    first=0
    xdotool type --delay 15 -- "${line%$'\r'}"
  done <"$1"
}

# Presses a shortcut in the main window and prints the id of the window it opened. Pressed once
# more should the window not come within a few seconds: the shortcut can miss while the
# keyboard layout settles. A second press while the first one's window is still on its way is
# lost on the blocked main window.
# Usage: press_for_window PID MAIN KEY NAME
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
# Usage: answer_box PID BOX NAME KEY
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

# Presses the shortcut, types the absolute path into the save dialog it opens and waits for the
# file. The shortcut goes in on the English keyboard: on the Russian one xdotool has to map a
# spare key to the Latin letter for the moment, and the shortcut can miss that mapping.
# Usage: save_through_dialog PID MAIN KEY PATH
save_through_dialog() {
  local pid="$1" main="$2" key="$3" path="$4" dialog
  # An old file would bring the overwrite question, and its name the dialog's completion popup.
  rm -f "$path"
  use_layout us
  dialog="$(press_for_window "$pid" "$main" "$key" "$save_dialog")" ||
    fail "$key opened no save dialog"
  xdotool windowfocus --sync "$dialog"
  # The name field has the focus when the dialog opens.
  xdotool type --delay 15 -- "$path"
  xdotool key Return
  wait_until_gone "$save_dialog" "$pid" || fail "Enter did not close the save dialog"
  # The program writes the file whole under another name and then renames it: once the name is
  # there, the file is complete.
  for _ in $(seq 120); do
    [ -e "$path" ] && return 0
    sleep 0.25
  done
  fail "nothing was saved to $path"
}

# --- the surface ---------------------------------------------------------------------------

# The surface's top edge in the main window, whose height the X server decides.
surface_top() {
  local height
  height="$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p')"
  echo $((height - surface_bottom_margin - surface_height))
}
