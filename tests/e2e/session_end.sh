# The desktop session's end through a session manager, with settings that cannot be saved (a
# folder where the file goes, which stops root too). Where no interaction is allowed, the program
# shows no box, names what was not saved on its output, and lets the session end at once; where
# it is allowed, it asks for its turn before its box, and the host's Try Again saves.
source "$(dirname "$0")/common.bash"
SESSION_TOOL=$(dirname "$CLOSE_WINDOW")/session_manager
[[ -x $SESSION_TOOL ]] || { echo "SKIP: no session_manager tool (libsm-dev is missing)"; exit 77; }
cfg=$XDG_CONFIG_HOME

said() { grep -qx "$1" "$WORK/session.log"; }
no_box() { (( $(small_windows) == 0 )); }

# A session manager asking with the interaction style $1, the program its client, one number
# called.
start_session() {
  rm -f "$WORK/session.in" "$WORK/session.log"
  mkfifo "$WORK/session.in"
  "$SESSION_TOOL" "$1" <"$WORK/session.in" >"$WORK/session.log" 2>&1 &
  exec 7>"$WORK/session.in"
  started() { [[ -s $WORK/session.log ]]; }
  poll 50 started || fail "the session manager did not start"
  SESSION_MANAGER=$(head -n 1 "$WORK/session.log")
  export SESSION_MANAGER
  start_app
  poll 100 said ready || { cat "$WORK/session.log" >&2; fail "the program did not register with the session manager"; }
  wait_for_layout
  xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the first number
  poll 100 board_lit || fail "Start called no number"
}

mkdir "$cfg/ztv.txt"

start_session none
echo end >&7
poll 50 said save-yourself-done || { cat "$WORK/session.log" >&2; fail "the session's end was held up"; }
no_box || fail "a box came up at the session's end without leave"
poll 100 ended "$APP_PID" || fail "the program did not end with the session"
wait "$APP_PID" || fail "the program ended with status $?"
APP_PID=
exec 7>&-
grep -q '^zentrivo.session: the session ends, and its manager allows no question; not saved:$' "$WORK/app.log" \
  || { cat "$WORK/app.log" >&2; fail "what was not saved was not named"; }
grep -qx "File: $cfg/ztv.txt" "$WORK/app.log" || fail "the file that was not saved was not named"
! said interact-request || fail "the program asked for a turn that it could not be given"

start_session any
echo end >&7
poll 50 said interact-request || { cat "$WORK/session.log" >&2; fail "the program did not ask for its turn"; }
one_box() { (( $(small_windows) == 1 )); }
poll 50 one_box || fail "no box after the session manager's leave"
! said save-yourself-done || fail "the session ended before the host answered"
rmdir "$cfg/ztv.txt"   # the host makes room
box=$(for id in $(xdotool search --onlyvisible --pid "$APP_PID"); do
        eval "$(xdotool getwindowgeometry --shell "$id")"; ((WIDTH < 600)) && echo "$id"; done | head -n 1)
xdotool windowfocus --sync "$box" key Return   # Try Again
poll 50 said interact-done || fail "the program did not give its turn back"
poll 50 said save-yourself-done || fail "the session's end did not go on after the answer"
poll 100 ended "$APP_PID" || fail "the program did not end with the session"
wait "$APP_PID" || fail "the program ended with status $?"
APP_PID=
exec 7>&-
grep -qx '#NumbersCalled 1' "$cfg/ztv.txt" || fail "Try Again did not save the call"
echo "the session's end asks the host only with the session manager's leave"
