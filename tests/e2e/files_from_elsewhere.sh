# Files that a host edited on another machine, and temporary files that a killed save left: the
# real program reads the Latin-1 texts without losing a character, writes them back as UTF-8,
# and its next save of each file removes that file's leftovers and nothing else.
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME
board=$(<"$(dirname "$0")/../fuzz/corpus/boardstate/board-74-called")   # 74 numbers called

# Latin-1 pound sign, Windows line ends, the series one number before its end.
printf '#Shabble %s\r\n#NumbersCalled 74\r\n#NewGame False\r\n#NormalRate 100\r\n#BatchSize 1\r\n#CalledRate 5\r\n#Mode Auto\r\n#FontColor Black\r\n#GameSeries 3\r\n#GamesToPlay 2\r\n#PrizeToShare 5.00\r\n#PrizeUnit \xa3\r\n#ThisGame 1\r\n' "$board" >"$cfg/ztv.txt"
printf '1\t01.12.26\t2\t17\t\xa3100.00\r\n2\t08.12.26\t2\t3\t\x80250.00\r\n' >"$cfg/ztvlog.txt"
for f in ztv.txt.saving-Old123 ztvlog.txt.saving-Old456 ztv.txt.backup ztvlog.txt.AbCdEf; do
  echo leftover >"$cfg/$f"
  touch -d '1 hour ago' "$cfg/$f"
done

start_app
wait_for_layout
# Start automatic calling: the winning number is called at once and the log rewritten. The close
# waits for the new row: closing while the log is written is not what this checks.
xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1
logged() { (( $(wc -l <"$cfg/ztvlog.txt") == 3 )) && [[ ! -e $cfg/ztvlog.txt.saving-Old456 ]]; }
poll 200 logged || fail "the log was not rewritten with the new row"
close_app

log=$(od -An -c "$cfg/ztvlog.txt" | tr -s ' ')
mapfile -t rows <"$cfg/ztvlog.txt"
(( ${#rows[@]} == 3 )) || fail "expected 3 log rows, got ${#rows[@]}: ${rows[*]}"
[[ ${rows[0]} == $'1\t01.12.26\t2\t17\t£100.00' ]] || fail "log row 1 is '${rows[0]}'"
[[ ${rows[1]} == $'2\t08.12.26\t2\t3\t€250.00' ]] || fail "log row 2 is '${rows[1]}'"
[[ ${rows[2]} == $'3\t'*$'\t2\t'*$'\t£5.00' ]] || fail "the new log row is '${rows[2]}'"
grep -q $'\r' "$cfg/ztvlog.txt" && fail "the log holds a carriage return: $log"
grep -qx '#PrizeUnit £' "$cfg/ztv.txt" || fail "the prize unit was not saved as UTF-8: $(grep PrizeUnit "$cfg/ztv.txt" | od -c)"
grep -qx '#GameSeries 4' "$cfg/ztv.txt" || fail "the finished series did not roll over"

left=$(cd "$cfg" && LC_ALL=C ls -A | tr '\n' ' ')
[[ $left == 'ztv.txt ztv.txt.backup ztvlog.txt ztvlog.txt.AbCdEf ' ]] || fail "the Preferences folder holds: $left"
[[ $(<"$cfg/ztv.txt.backup") == leftover ]] || fail "the host's backup was changed"
echo "files from elsewhere read, leftovers removed"
