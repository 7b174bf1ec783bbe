# One copy at a time per settings folder: a second launch says so in one message window and ends
# without touching a file, while the first plays on and saves as always; a lock that a killed copy
# left is taken over by the next launch.
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME

# Every file of the settings folder with its bytes and time.
snapshot() { (cd "$cfg" && find . -type f -printf '%p %s %T@\n' -exec md5sum {} \; | sort); }

start_app
first=$APP_PID
wait_for_layout
xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the first number
poll 100 board_lit || fail "Start called no number"
before=$(snapshot)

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
[[ $(snapshot) == "$before" ]] || fail "the second copy changed the settings folder"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"

close_app
grep -qx '#NumbersCalled 1' "$cfg/ztv.txt" || fail "the first copy did not save its call"
[[ ! -e $cfg/zentrivo.lock ]] || fail "the lock stayed after the close"

# A copy killed outright leaves its lock; the next launch takes it over and plays.
start_app
{ kill -KILL "$APP_PID"; wait "$APP_PID"; } 2>/dev/null || true
APP_PID=
[[ -e $cfg/zentrivo.lock ]] || fail "the killed copy left no lock (nothing to take over)"
start_app
wait_for_layout
close_app
grep -qx '#ThisGame 2' "$cfg/ztv.txt" || fail "the launch after the killed copy did not play: $(grep ThisGame "$cfg/ztv.txt")"
echo "one copy at a time"
