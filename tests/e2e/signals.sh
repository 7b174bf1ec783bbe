# SIGTERM (shutdown, logout), SIGHUP (the session or terminal gone) and SIGINT (Ctrl+C) close the
# program as its close button does: the call is saved and the status is 0.
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME
program=$ZENTRIVO
# A job that a script starts in the background ignores SIGINT; a program started from a desktop or
# a terminal does not.
ZENTRIVO=env

for signal in TERM HUP INT; do
  rm -f "$cfg/ztv.txt"
  start_app --default-signal=INT "$program"
  wait_for_layout
  xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the first number
  poll 100 board_lit || fail "Start called no number"
  kill -"$signal" "$APP_PID"
  poll 100 ended "$APP_PID" || fail "SIG$signal did not end the program"
  status=0
  wait "$APP_PID" || status=$?
  APP_PID=
  (( status == 0 )) || fail "SIG$signal ended the program with status $status"
  grep -qx '#NumbersCalled 1' "$cfg/ztv.txt" || fail "SIG$signal: the call was not saved"
  grep -qx '#NewGame False' "$cfg/ztv.txt" || fail "SIG$signal: the series was not kept"
  expect_quiet_output
done
echo "signals close as the window does"
