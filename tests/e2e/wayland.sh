# On a Wayland desktop the program runs through XWayland, as the README says. On each desktop of
# the table, at a laptop's size and a projector's, the board shows up whole on the output, as the
# compositor itself draws it (its own picture of the output): the window grown to the output,
# "Called Numbers" and the "Game Series" row on it; a menu opens under its title; the program holds
# Ctrl+Alt+A on the X11 server without a message and writes nothing on its output. (That a held key
# stops a board test is the hot-key check's.)
#
# weston keeps a window where it was first mapped; sway tiles a window from the moment it is mapped
# and answers no later move or resize. sway refuses to run as root: a root test runs the session
# (compositor, program and X11 clients) as nobody.
source "$(dirname "$0")/common.bash"
COMPOSITOR_PID=
trap '[[ -n $COMPOSITOR_PID ]] && kill "$COMPOSITOR_PID" 2>/dev/null; cleanup' EXIT
# The program chooses its platform itself, as on a Wayland desktop.
unset QT_QPA_PLATFORM

# desktop  width x height
cases=(
  "weston 1280 800"
  "weston 800 600"
  "sway 1280 800"
  "sway 800 600"
)

# The session's user: the test's own, or nobody where sway would have to run as root; nobody runs
# copies of the programs, wherever this checkout lies.
AS=()
PROGRAM=$ZENTRIVO
if ((EUID == 0)); then
  mkdir -p "$WORK/bin" && cp "$ZENTRIVO" "$PROBE" "$WORK/bin/" && chmod -R a+rX "$WORK/bin"
  PROGRAM=$WORK/bin/$(basename "$ZENTRIVO") PROBE=$WORK/bin/$(basename "$PROBE")
fi
session_dir() { mkdir -p "$1" && chmod 700 "$1" && { ((${#AS[@]} == 0)) || chown nobody:nogroup "$1"; }; }

# Each start_<desktop> WIDTH HEIGHT starts the compositor with one output of that size and its X11
# server, and sets COMPOSITOR_PID, DISPLAY and WAYLAND_DISPLAY; shoot_<desktop> FILE saves the
# compositor's picture of the output.
start_weston() {
  AS=()
  # Any client may take a picture of the output (--debug); pixman draws in memory.
  weston --backend=headless-backend.so --use-pixman --debug --xwayland --socket="$CASE_SOCKET" \
    --width="$1" --height="$2" --idle-time=0 >"$CASE/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  listening() { grep -q 'xserver listening on display' "$CASE/compositor.log"; }
  poll 100 listening || { cat "$CASE/compositor.log" >&2; fail "weston offered no X11 display"; }
  DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$CASE/compositor.log")
}
shoot_weston() {
  rm -f "$CASE"/wayland-screenshot-*.png
  (cd "$CASE" && timeout 10 weston-screenshooter) && mv "$CASE"/wayland-screenshot-*.png "$1"
}

start_sway() {
  AS=()
  ((EUID != 0)) || AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  session_dir "$XDG_RUNTIME_DIR"
  # The X11 display that sway gives its programs, written down by one of them.
  cat >"$CASE/sway.conf" <<EOF
output HEADLESS-1 resolution ${1}x${2}
xwayland enable
exec sh -c 'echo \$DISPLAY >$XDG_RUNTIME_DIR/display'
EOF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${AS[@]}" \
    sway --config "$CASE/sway.conf" >"$CASE/compositor.log" 2>&1 &
  COMPOSITOR_PID=$!
  told() { [[ -s $XDG_RUNTIME_DIR/display ]]; }
  poll 100 told || { cat "$CASE/compositor.log" >&2; fail "sway offered no X11 display"; }
  DISPLAY=$(<"$XDG_RUNTIME_DIR/display")
  CASE_SOCKET=$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v lock | head -n 1)
}
shoot_sway() { WAYLAND_DISPLAY=$CASE_SOCKET timeout 10 grim "$1"; }

for case in "${cases[@]}"; do
  read -r desktop width height <<<"$case"
  name="$desktop at ${width}x$height"
  CASE=$WORK/$desktop-$width
  CASE_SOCKET=zentrivo-$desktop-$$
  mkdir -p "$CASE"
  export XDG_RUNTIME_DIR=$CASE/runtime XDG_CONFIG_HOME=$CASE/config XDG_SESSION_TYPE=wayland
  chmod 755 "$WORK" "$CASE"
  session_dir "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY
  "start_$desktop" "$width" "$height"
  export DISPLAY WAYLAND_DISPLAY=$CASE_SOCKET
  session_dir "$XDG_CONFIG_HOME"

  "${AS[@]}" "$PROGRAM" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  shot() { "shoot_$desktop" "$CASE/$1.png"; }
  # The window first stands at its home place at its first size, then asks for the whole output; a
  # desktop may take that request, fill the output its own way or ignore it.
  window_id() { WINDOW_ID=$("${AS[@]}" xdotool search --onlyvisible --name '^Zentrivo$' 2>/dev/null | head -n 1) && [[ -n $WINDOW_ID ]]; }
  poll 100 window_id || fail "$name: no window titled Zentrivo"
  poll 100 asked_to_grow "$width" "$height" || fail "$name: the window never asked for the output"
  board_settles_whole "shoot_$desktop" "$CASE/now.png" || fail "$name: the board is not whole on the output, grown to it"

  # The first menu, opened by a click on its title, hangs under the menu bar. (The X11 server's
  # places are the output's on these desktops. weston's headless output has no seat, and an input
  # event would end its X11 server.)
  if [[ $desktop != weston ]]; then
    read -r _ cx cy _ _ <<<"$("$BOARD_SHOT" whole "$CASE/now.png")"
    shot before
    "${AS[@]}" xdotool mousemove $((cx + 12)) $((cy - 10)) click 1
    menu_open() { shot after && "$BOARD_SHOT" menu "$CASE/before.png" "$CASE/after.png" 2>/dev/null; }
    poll 50 menu_open || { "$BOARD_SHOT" menu "$CASE/before.png" "$CASE/after.png" || true; fail "$name: the menu did not open under its title"; }
    "${AS[@]}" xdotool key Escape
  fi

  # The program holds the key on this X11 server: another client cannot take it.
  status=0
  "${AS[@]}" timeout 5 "$PROBE" grab >"$WORK/grab.out" 2>&1 || status=$?
  [[ $status == 1 ]] || fail "$name: another client could take Ctrl+Alt+A: the program does not hold it"

  kill -TERM "$APP_PID"
  wait "$APP_PID" || fail "$name: the program ended with an error"
  APP_PID=
  expect_quiet_output
  kill "$COMPOSITOR_PID" 2>/dev/null
  wait "$COMPOSITOR_PID" 2>/dev/null || true
  COMPOSITOR_PID=
  echo "$name: the board whole on the output, the abort key held"
done
