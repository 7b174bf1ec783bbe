# Start-up as a host meets it: the program takes no arguments, not even the toolkit's own, and a
# display it cannot use ends the run with one sentence and status 1, never an abort.
source "$(dirname "$0")/common.bash"

# --- Displays it cannot use: one line on stderr, nothing on stdout, status 1.
free=399
while [[ -e /tmp/.X11-unix/X$free ]]; do free=$((free + 1)); done
cases=(
  "no display|env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"
  "unreachable display|env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$free"
  "Wayland without XWayland|env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-$free"
  "unreachable display, platform asked for|env DISPLAY=:$free QT_QPA_PLATFORM=xcb"
)
for case in "${cases[@]}"; do
  name=${case%%|*}
  status=0
  ${case#*|} "$ZENTRIVO" -platform offscreen >"$WORK/out" 2>"$WORK/err" || status=$?
  [[ $status == 1 ]] || fail "$name: status $status, not 1"
  [[ ! -s $WORK/out ]] || fail "$name: wrote on stdout"
  [[ $(wc -l <"$WORK/err") == 1 ]] || { cat "$WORK/err" >&2; fail "$name: not one line on stderr"; }
  grep -q '^Zentrivo .*\.$' "$WORK/err" || fail "$name: not a sentence: $(cat "$WORK/err")"
done
grep -q ":$free" "$WORK/err" || fail "the unreachable display is not named"

# --- The toolkit's options do nothing: no mirrored layout, no other title, no other platform.
start_app -reverse -qwindowtitle Other -platform offscreen
wait_for_bloom
# "Game Series: " at the left of the bottom line once the controls have followed the new size and
# are painted, and nothing where a mirrored layout would put it.
if ! poll 50 laid_out; then
  (($(series_dark 27) > 0)) || fail "no \"Game Series:\" at the left: the layout is mirrored"
  fail "text where a mirrored layout puts \"Game Series:\""
fi
close_app
expect_quiet_output
echo "no arguments taken; displays it cannot use end in one sentence"
