# Under Xfce's window manager, on a projector's small screen as on a laptop's, the board's window
# fits the screen frame and all, and the board is whole on it and grown to it. (xfwm4 maximizes for
# good a window that it cannot maximize otherwise when its first frame does not fit the screen, and
# then ignores its requests.)
source "$(dirname "$0")/common.bash"
AS=()
XVFB_CASE_PID= WM_PID=
trap 'kill $XVFB_CASE_PID $WM_PID 2>/dev/null || true; cleanup' EXIT
shoot_x11() { "$BOARD_SHOT" save "$1"; }

for size in "800 600" "640 480" "1280 800"; do
  read -r width height <<<"$size"
  name="xfwm4 at ${width}x$height"
  CASE=$WORK/xfwm4-$width
  mkdir -p "$CASE/config"
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset 3>"$CASE/display" >/dev/null 2>&1 &
  XVFB_CASE_PID=$!
  display_told() { [[ -s $CASE/display ]]; }
  poll 100 display_told || fail "$name: the X server did not start"
  export DISPLAY=":$(<"$CASE/display")" XDG_CONFIG_HOME=$CASE/config
  # xfwm4 reads its settings through a session bus of its own.
  HOME=$CASE dbus-run-session -- xfwm4 --compositor=off >"$CASE/wm.log" 2>&1 &
  WM_PID=$!
  wm_ready() { "$PROBE" wm; }
  poll 100 wm_ready || { cat "$CASE/wm.log" >&2; fail "$name: xfwm4 did not start"; }

  "$ZENTRIVO" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  window_id() { WINDOW_ID=$(xdotool search --onlyvisible --name '^Zentrivo$' 2>/dev/null | head -n 1) && [[ -n $WINDOW_ID ]]; }
  poll 100 window_id || fail "$name: no window titled Zentrivo"
  poll 100 asked_to_grow "$width" "$height" || fail "$name: the window never asked for the screen"
  board_settles_whole shoot_x11 "$CASE/now.png" || fail "$name: the board is not whole on the screen, grown to it"
  read -r fx fy fw fh <<<"$("$PROBE" frame "$WINDOW_ID")"
  ((fx >= 0 && fy >= 0 && fx + fw <= width && fy + fh <= height)) ||
    fail "$name: the window's frame $fx,$fy ${fw}x$fh runs off the screen"

  kill -TERM "$APP_PID"
  wait "$APP_PID" || fail "$name: the program ended with an error"
  APP_PID=
  expect_quiet_output
  kill "$WM_PID" "$XVFB_CASE_PID" 2>/dev/null
  wait "$WM_PID" "$XVFB_CASE_PID" 2>/dev/null || true
  XVFB_CASE_PID= WM_PID=
  echo "$name: the window fits the screen, the board whole on it"
done
