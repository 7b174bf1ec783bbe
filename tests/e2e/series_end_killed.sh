# The real program killed (SIGKILL) at each step of the end of a series on disk: on entering each
# sync of a file, each rename, each sync of the folder and the removal of the side file, and once
# after the last. strace, attached as the winning number is called, stops the program on entering
# the chosen call and kills it there, so each kill lands exactly where it is meant to. The next
# launch must find the series ended (its row once in the log, series 4 begun) or not begun (both
# files as they were): before the side file is on disk, not begun; from then on, ended.
source "$(dirname "$0")/common.bash"
command -v strace >/dev/null || fail "strace is missing (scripts/install-deps test)"
cfg=$XDG_CONFIG_HOME
board=$(<"$(dirname "$0")/../fuzz/corpus/boardstate/board-74-called")   # 74 numbers called
printf '#Shabble %s\n#NumbersCalled 74\n#NewGame False\n#NormalRate 100\n#BatchSize 1\n#CalledRate 5\n#Mode Auto\n#FontColor Black\n#GameSeries 3\n#GamesToPlay 2\n#PrizeToShare 5.00\n#PrizeUnit $\n#ThisGame 1\n' "$board" >"$WORK/ztv.txt"
printf '1\td1\t2\t17\t$1.00\n2\td2\t2\t40\t$2.00\n' >"$WORK/ztvlog.txt"

traced() { [[ $(awk '/^TracerPid:/ { print $2 }' "/proc/$1/status" 2>/dev/null) != 0 ]]; }
series_end_done() { [[ ! -e $cfg/ztvend.txt ]] && grep -qx '#GameSeries 4' "$cfg/ztv.txt"; }

# The call on entering which the program dies, as "syscall number", and what the next launch
# must find. The series end makes, in this order: the side file (its temporary file synced,
# renamed, the folder synced), the log and then ztv.txt alike, and the side file's removal
# (unlink, the folder synced).
points=("fdatasync 1:not begun" "rename 1:not begun" "fsync 1:ended"
        "fdatasync 2:ended" "rename 2:ended" "fsync 2:ended"
        "fdatasync 3:ended" "rename 3:ended" "fsync 3:ended"
        "unlink 1:ended" "fsync 4:ended" "after the last:ended")
for point in "${points[@]}"; do
  call=${point%%:*} expected=${point#*:}
  rm -rf "${cfg:?}"/* "$cfg"/.[!.]* 2>/dev/null || true
  cp "$WORK/ztv.txt" "$WORK/ztvlog.txt" "$cfg/"

  start_app
  wait_for_layout
  STRACE_PID=
  if [[ $call != "after the last" ]]; then
    name=${call% *} n=${call#* }
    strace -qq -o /dev/null -p "$APP_PID" -e trace="$name" -e inject="$name:signal=SIGKILL:when=$n" &
    STRACE_PID=$!
    poll 100 traced "$APP_PID" || fail "strace did not attach to the program"
  fi
  xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the winning number at once
  if [[ -z $STRACE_PID ]]; then
    poll 100 series_end_done || fail "the series end was not written"
    kill -KILL "$APP_PID"
  fi
  poll 100 ended "$APP_PID" || fail "$call: the program was not killed"
  status=0
  { wait "$APP_PID"; } 2>/dev/null || status=$?
  APP_PID=
  (( status == 137 )) || fail "$call: the program ended with status $status, not by the kill"
  [[ -n $STRACE_PID ]] && wait "$STRACE_PID" 2>/dev/null || true

  # The next launch, closed as a host would close it: what it read is what it writes.
  start_app
  close_app
  row3=$(grep -c $'^3\t' "$cfg/ztvlog.txt" || true)
  if [[ $expected == ended ]]; then
    (( row3 == 1 )) || fail "$call: series 3 is in the log $row3 times"
    (( $(wc -l <"$cfg/ztvlog.txt") == 3 )) || fail "$call: the log lost a row"
    grep -qx '#GameSeries 4' "$cfg/ztv.txt" || fail "$call: the next launch did not begin series 4"
    grep -qx '#NumbersCalled 0' "$cfg/ztv.txt" || fail "$call: the next launch played on the ended series"
    [[ ! -e $cfg/ztvend.txt ]] || fail "$call: the side file is left"
  else
    cmp -s "$cfg/ztvlog.txt" "$WORK/ztvlog.txt" || fail "$call: the log changed"
    grep -qx '#GameSeries 3' "$cfg/ztv.txt" || fail "$call: the series moved on without its row"
    grep -qx '#NumbersCalled 74' "$cfg/ztv.txt" || fail "$call: the board of the series was lost"
  fi
  echo "killed at $call: $expected"
done
expect_quiet_output
echo "series end kept whole through a kill at each step"
