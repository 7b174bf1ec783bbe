# The real program registers Ctrl+Alt+A system-wide: pressed while another program's window has
# the focus, it stops a running board test and the board is fresh again at once. When another
# program holds the key, the program says so and goes on.
source "$(dirname "$0")/common.bash"
PROBE_PID=
trap '[[ -n $PROBE_PID ]] && kill "$PROBE_PID" 2>/dev/null; cleanup' EXIT

stop() { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null || true; }

# --- The key stops a board test while another window has the focus.
start_app
# The window grows to the screen only after the start-up's messages have been answered.
wait_for_layout
[[ $(small_windows) == 0 ]] || fail "a message box appeared: the key was not registered"
board_fresh_within 30 || fail "the fresh board shows lit numbers"

click_test

"$PROBE" window Other >"$WORK/other.id" &
PROBE_PID=$!
other_focused() { [[ -s $WORK/other.id && $(xdotool getwindowfocus) == "$(cat "$WORK/other.id")" ]]; }
poll 50 other_focused || fail "the other window did not get the focus"

xdotool key ctrl+alt+a
board_fresh_within 8 || fail "the board was not fresh right after the key"
# A test that went on would light its next number within a step, as timed by click_test.
board_stays_fresh $((TEST_STEP_TENTHS * 2)) || fail "the test went on after the key"
stop "$PROBE_PID"
stop "$APP_PID"
PROBE_PID= APP_PID=
rm "$XDG_CONFIG_HOME/ztv.txt"   # saved by the close that SIGTERM makes: the next launch starts afresh

# --- Another program holds the key: the program tells the host and opens all the same.
"$PROBE" grab >"$WORK/grab.out" &
PROBE_PID=$!
for _ in $(seq 50); do [[ -s $WORK/grab.out ]] && break; sleep 0.1; done
[[ $(cat "$WORK/grab.out") == grabbed ]] || fail "the helper could not hold the key"

"$ZENTRIVO" >"$WORK/app.log" 2>&1 &
APP_PID=$!
box=
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    ((WIDTH < 600)) && box=$id
  done
  [[ -n $box ]] && break
  sleep 0.1
done
[[ -n $box ]] || fail "no message box when the key was taken"
xdotool windowraise "$box" windowfocus "$box"
box_focused() { [[ $(xdotool getwindowfocus) == "$box" ]]; }
poll 30 box_focused || fail "the message box did not get the focus"
xdotool key Return
no_box() { [[ $(small_windows) == 0 ]]; }
poll 50 no_box || fail "the message box did not go away"

# The board works: the Test button lights numbers.
# The main window shows itself once it is placed, a moment after the box is answered.
main_window() { WINDOW_ID=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n 1) && [[ -n $WINDOW_ID ]]; }
poll 50 main_window || fail "the main window did not show after the box"
wait_for_layout
board_fresh_within 30 || fail "the fresh board shows lit numbers"
click_test
echo "hot key registered and stopping a test from behind another window; a taken key is reported"
