# shellcheck shell=bash
# Helpers for the scripts that drive the real desktop program on a private X server with
# xdotool. Source it after `set -euo pipefail`. `fail` names the caller's $work folder, where the
# captures are kept.

# Exit status of the inner run when its X server turned out unusable.
readonly no_display=75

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

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${work:-}" ]; then
    import -window root "$work/screen-at-failure.png" 2>/dev/null || true
    echo "captures kept in $work" >&2
  fi
  exit 1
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

# Types the file's lines with Return between them, none after the last. The completion popup
# opens after two letters of a keyword or colour word: a line must never leave it open at
# Return, where Enter would accept a word instead of breaking the line.
type_lines() {
  local line first=1
  while IFS= read -r line || [ -n "$line" ]; do
    [ "$first" = 1 ] || xdotool key Return
    first=0
    xdotool type --delay 15 -- "$line"
  done <"$1"
}

# Asks the window to close, as a window manager's close button does: a WM_DELETE_WINDOW message
# from the X server. Without a window manager no key does that, and xdotool's windowclose
# destroys the window behind the program's back instead. Perl speaks the few requests needed
# straight to the server's socket.
close_window() {
  local cookie
  cookie="$(xauth list "$DISPLAY" 2>/dev/null | awk '$2 == "MIT-MAGIC-COOKIE-1" { print $3; exit }')"
  perl - "$DISPLAY" "$cookie" "$1" <<'PERL'
use strict;
use warnings;
use Socket;

my ($display, $cookie, $window) = @ARGV;
my ($number) = $display =~ /^[^:]*:(\d+)/ or die "close_window: display $display\n";
socket(my $x, PF_UNIX, SOCK_STREAM, 0) or die "close_window: socket: $!\n";
connect($x, pack_sockaddr_un("/tmp/.X11-unix/X$number")) or die "close_window: connect: $!\n";

sub padded { my $s = shift; return $s . ("\0" x ((4 - length($s) % 4) % 4)); }

sub put {
  my $data = shift;
  for (my $done = 0; $done < length $data;) {
    my $n = syswrite($x, $data, length($data) - $done, $done);
    die "close_window: write: $!\n" unless defined $n;
    $done += $n;
  }
}

sub take {
  my $want = shift;
  my $buffer = '';
  while (length $buffer < $want) {
    my $n = sysread($x, $buffer, $want - length $buffer, length $buffer);
    die "close_window: the X server hung up\n" unless $n;
  }
  return $buffer;
}

# The next reply, past any events; an error ends the run.
sub reply {
  while (1) {
    my $packet = take(32);
    my $code = unpack('C', $packet);
    die 'close_window: X error ' . unpack('x C', $packet) . "\n" if $code == 0;
    next unless $code == 1;
    take(4 * unpack('x4 V', $packet));
    return $packet;
  }
}

sub atom {
  my $name = shift;
  put(pack('C C v v x2', 16, 0, 2 + length(padded($name)) / 4, length $name) . padded($name));
  return unpack('x8 V', reply());
}

my ($auth_name, $auth_data) = $cookie eq '' ? ('', '') : ('MIT-MAGIC-COOKIE-1', pack('H*', $cookie));
put(pack('a1 x v v v v x2', 'l', 11, 0, length $auth_name, length $auth_data)
    . padded($auth_name) . padded($auth_data));
my ($status, $more) = unpack('C x5 v', take(8));
take(4 * $more);
die "close_window: the X server refused the connection\n" unless $status == 1;

my $protocols = atom('WM_PROTOCOLS');
my $delete = atom('WM_DELETE_WINDOW');
# A ClientMessage sent with no event mask goes to the client that made the window.
my $message = pack('C C v V V V V x12', 33, 32, 0, $window, $protocols, $delete, 0);
put(pack('C C v V V', 25, 0, 11, $window, 0) . $message);
# A round trip: an error from the send comes before this reply.
atom('WM_PROTOCOLS');
PERL
}
