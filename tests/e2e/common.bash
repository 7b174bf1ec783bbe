# Shared steps of the end-to-end checks: a private X display, a temporary Preferences folder, and
# the program started, found by its window title and closed as a user would close it.
set -euo pipefail

ZENTRIVO=${1:?path of the zentrivo program}
CLOSE_WINDOW=${2:?path of the close_window tool}
PROBE=$(dirname "$CLOSE_WINDOW")/x11_probe
WORK=$(mktemp -d)
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/runtime QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No sound server unless a check starts its own: the program plays in silence, and never reaches
# (or starts) the desktop's.
export PULSE_SERVER=unix:$WORK/no-sound-server

# The server picks a free display itself and writes its number once it listens: checks of other
# worktrees run at the same time on this machine, and a number chosen here could be taken meanwhile.
# -noreset: a bare server resets when its last client leaves (a probe, a killed program), and a
# launch during the reset is refused; a desktop's server always has a client and never does.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
XVFB_PID=$!
APP_PID=
cleanup() {
  if [[ -n $APP_PID ]] && kill "$APP_PID" 2>/dev/null; then
    # It saves as it closes: its files are written before their folder goes.
    for _ in $(seq 30); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
  fi
  # Gone before the next check starts its own, which may get the same display number.
  kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the given command every tenth of a second until it succeeds, for at most the given tenths
# of a second; fails (status 1) when the deadline passes first.
poll() {
  local tenths=$1 _
  shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  "$@"
}

# Whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Whether the process has no signal left pending: a signal sent to it has reached its handler.
signal_taken() {
  local pending
  pending=$(awk '/^(SigPnd|ShdPnd):/ { printf "%s", $2 }' "/proc/$1/status" 2>/dev/null) || return 1
  [[ -n $pending && -z ${pending//0/} ]]
}

# Whether the process is still running after the given tenths of a second, looked at each tenth.
alive_for() {
  local _
  for _ in $(seq "$1"); do kill -0 "$2" 2>/dev/null || return 1; sleep 0.1; done
}

display_ready() { [[ -s $WORK/display ]]; }
poll 100 display_ready || fail "the X server did not start"
export DISPLAY=":$(<"$WORK/display")"

# Starts the program (with any arguments given) and waits until its main window is mapped; sets
# APP_PID and WINDOW_ID.
start_app() {
  "$ZENTRIVO" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WINDOW_ID=
  for _ in $(seq 100); do
    # Its own window: another copy may be running for another settings folder.
    WINDOW_ID=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Zentrivo$' 2>/dev/null | head -n 1 || true)
    [[ -n $WINDOW_ID ]] && break
    kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/app.log" >&2; fail "the program exited"; }
    sleep 0.1
  done
  [[ -n $WINDOW_ID ]] || fail "no window titled Zentrivo appeared"
}

# Closes the main window as its close button would, and waits for the program to end. Under Xvfb
# the toolkit can miss a request that comes in the first instants after the window is mapped (a bare
# Qt window does too), so it is repeated each second, as a user would click again.
close_app() {
  local tick
  for tick in $(seq 0 99); do
    (( tick % 10 == 0 )) && "$CLOSE_WINDOW" "$WINDOW_ID"
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$APP_PID" 2>/dev/null; then fail "the program did not quit after its window was closed"; fi
  wait "$APP_PID" || fail "the program ended with an error"
  APP_PID=
}

# Every file of the settings folder with its bytes and time.
folder_snapshot() { (cd "$XDG_CONFIG_HOME" && find . -type f -printf '%p %s %T@\n' -exec md5sum {} \; | sort); }

# A second launch while the copy APP_PID runs for the same settings folder: it shows one message
# window, ends with status 0 once the message is answered, and leaves the folder as it was; the
# first copy plays on.
expect_refused_launch() {
  local before second box
  before=$(folder_snapshot)
  "$ZENTRIVO" >"$WORK/second.log" 2>&1 &
  second=$!
  box=
  for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --pid "$second" 2>/dev/null | head -n 1 || true)
    [[ -n $box ]] && break
    kill -0 "$second" 2>/dev/null || fail "the second copy ended without a message"
    sleep 0.1
  done
  [[ -n $box ]] || fail "the second copy showed no message"
  (( $(xdotool search --onlyvisible --pid "$second" | wc -l) == 1 )) || fail "the second copy showed more than one window"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  (( WIDTH < 600 )) || fail "the second copy showed a window of $WIDTH pixels, not a message"
  xdotool windowfocus --sync "$box" key Return
  poll 100 ended "$second" || fail "the second copy did not end after its message"
  wait "$second" || fail "the second copy ended with status $?"
  [[ $(folder_snapshot) == "$before" ]] || fail "the second copy changed the settings folder"
  kill -0 "$APP_PID" 2>/dev/null || fail "the first copy ended"
}

# --- Looking at the board (with the x11_probe tool beside close_window).
# The main window's place and size once it has grown to the screen: sets X, Y, W, H.
wait_for_bloom() {
  for _ in $(seq 100); do
    eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
    X=$X Y=$Y W=$WIDTH H=$HEIGHT
    ((W >= 1200)) && return 0
    sleep 0.1
  done
  fail "the main window did not grow to the screen"
}

# The main window grown to the screen with its controls laid out anew and painted: "Game Series: "
# at its place at the left of the bottom line (design 24..129 of 760, 501..531 of 540, under a
# menu bar of about 20), and nothing at the same height at the right, where a mirrored layout
# would put it. (Until the grown window is painted, its new part is black.) Sets X, Y, W, H.
series_dark() {
  local menu=20
  "$PROBE" dark $((X + W * $1 / 760)) $((Y + menu + (H - menu) * 503 / 540)) $((W * 100 / 760)) $(((H - menu) * 26 / 540))
}
laid_out() { (($(series_dark 27) > 0)) && [[ $(series_dark 633) == 0 ]]; }
wait_for_layout() {
  wait_for_bloom
  poll 50 laid_out || fail "the controls did not follow the window to its new size"
}

# Near-black pixels on the board: lit numbers are black, the bullets of a fresh board are gray.
board_dark() { "$PROBE" dark $((X + W * 60 / 760)) $((Y + H / 10)) $((W * 660 / 760)) $((H * 45 / 100)); }
board_lit() { (($(board_dark) > 0)); }

# Waits up to the given tenths of a second for a board without lit numbers.
board_fresh_within() {
  for _ in $(seq "$1"); do [[ $(board_dark) == 0 ]] && return 0; sleep 0.1; done
  return 1
}

# Visible windows of the program smaller than the main window (a message box).
small_windows() {
  local id n=0 WINDOW X Y WIDTH HEIGHT SCREEN
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    ((WIDTH < 600)) && n=$((n + 1))
  done
  echo $n
}

# Clicks the Test button, at its design place (22, 312, 120 x 30) scaled to the window under its
# menu bar, and waits for the test to light its first number and then its second; sets
# TEST_STEP_TENTHS to the time between the two (one step of the test on this machine now).
click_test() {
  local menu=20 first start
  xdotool mousemove $((X + W * 82 / 760)) $((Y + menu + (H - menu) * 327 / 540)) click 1
  poll 100 board_lit || fail "the board test lit no number"
  first=$(board_dark)
  start=$(date +%s%N)
  more_lit() { (($(board_dark) > first)); }
  poll 100 more_lit || fail "the board test lit no second number"
  TEST_STEP_TENTHS=$((($(date +%s%N) - start) / 100000000 + 1))
}

# Watches the board for the given tenths of a second; fails at the first lit number.
board_stays_fresh() {
  local _
  for _ in $(seq "$1"); do [[ $(board_dark) == 0 ]] || return 1; sleep 0.1; done
}

# Fails when the program wrote anything on its output but the one line that says it found no
# sound server.
expect_quiet_output() {
  local rest
  rest=$(grep -v -e '^zentrivo\.speech: no sound server (.*): the calls are not heard$' "$WORK/app.log" || true)
  [[ -z $rest ]] || { cat "$WORK/app.log" >&2; fail "the program wrote on its output"; }
}

# --- The board as the desktop shows it, from pictures of the whole output (board_shot, beside
# close_window). SHOOT is a command that saves a picture of the output to the file it is given.
BOARD_SHOT=$(dirname "$CLOSE_WINDOW")/board_shot

# Whether the picture shows the board whole on the output and grown nearly as wide as the output.
board_whole_in() {
  local content width output
  content=$("$BOARD_SHOT" whole "$1" 2>/dev/null) || return 1
  read -r _ _ _ width _ _ output _ <<<"$content"
  ((width >= output * 9 / 10))
}

# Waits until the board is whole on every picture taken over 0.6 s (within 8 s), after the window
# has asked for the whole output: a window manager's answer (or the program's own look at its true
# geometry, a quarter of a second after a silent one) may change the board once more before it
# settles, and a picture taken at once may still show the board from before the request.
# Fails with the picture's fault.
board_settles_whole() {
  local shoot=$1 picture=$2 since= now _
  for _ in $(seq 80); do
    if $shoot "$picture" && board_whole_in "$picture"; then
      now=$(date +%s%N)
      since=${since:-$now}
      (((now - since) / 1000000 >= 600)) && return 0
    else
      since=
    fi
    sleep 0.1
  done
  "$BOARD_SHOT" whole "$picture" >/dev/null || true
  return 1
}

# Whether the main window (WINDOW_ID) has asked to grow to the screen of the given size: it first
# asks for its home place, centred a little low, and then for the whole screen (x11_probe asked).
asked_to_grow() {
  local x y w
  read -r x y w _ <<<"$("${AS[@]}" "$PROBE" asked "$WINDOW_ID" 2>/dev/null)"
  [[ -n $w ]] && ((x != ($1 - 760) / 2 || y != ($2 - 540) / 2 + 30)) && ((w >= $1 * 9 / 10))
}
