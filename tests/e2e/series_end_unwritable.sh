# The winning number with a series log that cannot be written (a folder where the file should be:
# that stops root as well): one message window, the series' end on disk at once, a SIGTERM during
# the message waits for it, and the close writes the row once the log can be written.
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME
board=$(<"$(dirname "$0")/../fuzz/corpus/boardstate/board-74-called")   # 74 numbers called
printf '#Shabble %s\n#NumbersCalled 74\n#NewGame False\n#NormalRate 100\n#BatchSize 1\n#CalledRate 5\n#Mode Auto\n#FontColor Black\n#GameSeries 3\n#GamesToPlay 2\n#PrizeToShare 5.00\n#PrizeUnit $\n#ThisGame 1\n' "$board" >"$cfg/ztv.txt"
mkdir "$cfg/ztvlog.txt"

start_app
wait_for_layout
xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the winning number at once
one_box() { (( $(small_windows) == 1 )); }
poll 100 one_box || fail "no single message window after the failed save"
grep -qx '#GameSeries 4' "$cfg/ztv.txt" || fail "the series' end was not on disk at once"
grep -qx '#NewGame True' "$cfg/ztv.txt" || fail "the finished series would be played on"

# A shutdown's SIGTERM while the message waits: the program stays until the host has read it.
kill -TERM "$APP_PID"
poll 50 signal_taken "$APP_PID" || fail "the program never took the SIGTERM"
alive_for 10 "$APP_PID" || fail "SIGTERM ended the program under its message"
kill -0 "$APP_PID" 2>/dev/null || fail "SIGTERM ended the program under its message"
(( $(small_windows) == 1 )) || fail "the message went away"

rmdir "$cfg/ztvlog.txt"   # the host makes room for the log
box=$(for id in $(xdotool search --onlyvisible --pid "$APP_PID"); do
        eval "$(xdotool getwindowgeometry --shell "$id")"; ((WIDTH < 600)) && echo "$id"; done | head -n 1)
xdotool windowfocus --sync "$box" key Return
poll 100 ended "$APP_PID" || fail "the held SIGTERM did not close the program"
status=0
wait "$APP_PID" || status=$?
APP_PID=
(( status == 0 )) || fail "the program ended with status $status"

mapfile -t rows <"$cfg/ztvlog.txt"
(( ${#rows[@]} == 1 )) || fail "expected the one log row, got ${#rows[@]}"
[[ ${rows[0]} == $'3\t'*$'\t2\t'*$'\t$5.00' ]] || fail "the log row is '${rows[0]}'"
grep -qx '#GameSeries 4' "$cfg/ztv.txt" || fail "the close undid the series' end"

# The next launch begins series 4; the log keeps series 3 once.
start_app
wait_for_layout
close_app
grep -qx '#NumbersCalled 0' "$cfg/ztv.txt" || fail "the next launch replayed the finished series"
(( $(wc -l <"$cfg/ztvlog.txt") == 1 )) || fail "the log changed after the series"
expect_quiet_output
echo "series end kept through an unwritable log"
