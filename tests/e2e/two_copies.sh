# One copy at a time per settings folder: a second launch says so in one message window and ends
# without touching a file, while the first plays on and saves as always; a lock that a killed copy
# left, or one whose process number now belongs to a copy running for another folder, is taken
# over by the next launch.
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME

start_app
wait_for_layout
xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the first number
poll 100 board_lit || fail "Start called no number"
expect_refused_launch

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

# A copy runs for another folder (offscreen, so that it leaves the display's hot key to the copy
# under test); a lock in this folder names its process, as when a killed copy's number is given
# to it. A launch for this folder plays and takes the lock over.
other=$WORK/other-config
mkdir -p "$other"
XDG_CONFIG_HOME=$other QT_QPA_PLATFORM=offscreen "$ZENTRIVO" >"$WORK/elsewhere.log" 2>&1 &
elsewhere=$!
other_locked() { [[ $(head -n 1 "$other/zentrivo.lock" 2>/dev/null) == "$elsewhere" ]]; }
poll 100 other_locked || fail "the copy for the other folder holds no lock"
cp "$other/zentrivo.lock" "$cfg/zentrivo.lock"
rm "$cfg/ztv.txt"
start_app
wait_for_layout
[[ $(head -n 1 "$cfg/zentrivo.lock") == "$APP_PID" ]] || fail "the launch did not take the lock over"
close_app
kill -0 "$elsewhere" 2>/dev/null || fail "the copy for the other folder ended"
{ kill -KILL "$elsewhere"; wait "$elsewhere"; } 2>/dev/null || true
grep -qx '#ThisGame 1' "$cfg/ztv.txt" || fail "the launch beside the other folder's copy did not play"
echo "one copy at a time"
