# The real program keeps the series between launches: the settings file is written in its fixed
# format when the window closes, and the next launch restores the board and the draw order.
source "$(dirname "$0")/common.bash"
settings=$XDG_CONFIG_HOME/ztv.txt

start_app
wait_for_layout
# Start automatic calling: the first number is called at once.
xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1
poll 100 board_lit || fail "Start called no number"
close_app

[[ -f $settings ]] || fail "no settings file was written"
mapfile -t lines <"$settings"
(( ${#lines[@]} == 13 )) || fail "expected 13 lines, got ${#lines[@]}"
keys=(Shabble NumbersCalled NewGame NormalRate BatchSize CalledRate Mode FontColor GameSeries GamesToPlay PrizeToShare PrizeUnit ThisGame)
for i in "${!keys[@]}"; do
  [[ ${lines[$i]} == "#${keys[$i]} "* ]] || fail "line $((i + 1)) is '${lines[$i]}', expected key ${keys[$i]}"
done
expected=("#NumbersCalled 1" "#NewGame False" "#NormalRate 100" "#BatchSize 1" "#CalledRate 5" "#Mode Auto"
          "#FontColor Black" "#GameSeries 1" "#GamesToPlay 2" "#PrizeToShare 0.00" "#PrizeUnit \$" "#ThisGame 1")
for i in "${!expected[@]}"; do
  [[ ${lines[$((i + 1))]} == "${expected[$i]}" ]] || fail "line $((i + 2)) is '${lines[$((i + 1))]}', expected '${expected[$i]}'"
done
board=${lines[0]}
(( ${#board} > 9 )) || fail "the board state is empty"
grep -q $'\r' "$settings" && fail "the settings file holds a carriage return"

# The second launch restores the same board and draw order and moves on to game 2.
start_app
wait_for_layout
poll 100 board_lit || fail "the second launch does not show the number called"
close_app
mapfile -t again <"$settings"
[[ ${again[0]} == "$board" ]] || fail "the board state changed across a launch without calls"
[[ ${again[1]} == "#NumbersCalled 1" ]] || fail "NumbersCalled is '${again[1]}'"
[[ ${again[12]} == "#ThisGame 2" ]] || fail "ThisGame is '${again[12]}'"
echo "series kept across launches"
