# On a Wayland desktop the program runs through XWayland, as the README says: it opens there
# without a word on its output and holds Ctrl+Alt+A on the X11 server without a message. (That a
# held key stops a board test is the hot-key check's; on XWayland the key reaches the program
# while an X11 window has the focus.)
source "$(dirname "$0")/common.bash"
WESTON_PID=
trap '[[ -n $WESTON_PID ]] && kill "$WESTON_PID" 2>/dev/null; cleanup' EXIT

# A headless Wayland compositor with its X11 server, as the desktops start them.
weston --backend=headless-backend.so --xwayland --socket=zentrivo-test --width=1280 --height=800 \
  --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
xdisplay=
for _ in $(seq 100); do
  xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log")
  [[ -n $xdisplay ]] && break
  kill -0 "$WESTON_PID" 2>/dev/null || { cat "$WORK/weston.log" >&2; fail "the compositor did not start"; }
  sleep 0.1
done
[[ -n $xdisplay ]] || fail "the compositor offered no X11 display"
# The session as a Wayland desktop gives it: the program chooses its platform itself.
unset QT_QPA_PLATFORM
export WAYLAND_DISPLAY=zentrivo-test DISPLAY=$xdisplay XDG_SESSION_TYPE=wayland

start_app
# The window grows to the screen only after the start-up's messages have been answered: grown,
# or a message box, whichever comes first.
grown_or_box() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
  ((WIDTH >= 1200)) || [[ $(small_windows) != 0 ]]
}
poll 100 grown_or_box || fail "the main window did not grow to the screen"
[[ $(small_windows) == 0 ]] || fail "a message box appeared: the key was not held"
# The program holds the key on this X11 server: another client cannot take it.
status=0
timeout 5 "$PROBE" grab >"$WORK/grab.out" 2>&1 || status=$?
[[ $status == 1 ]] || fail "another client could take Ctrl+Alt+A: the program does not hold it"
expect_quiet_output
close_app
echo "runs through XWayland on a Wayland desktop, with the abort key"
