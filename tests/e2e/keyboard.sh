# From the keyboard only Return plays: on a fresh launch Tab and Space start no schedule check off
# the window's edge and switch no mode, the arrow keys move no slider, and Return presses Start.
source "$(dirname "$0")/common.bash"
settings=$XDG_CONFIG_HOME/ztv.txt

start_app
wait_for_layout
xdotool windowfocus --sync "$WINDOW_ID"
has_focus() { [[ $(xdotool getwindowfocus) == "$WINDOW_ID" ]]; }
poll 30 has_focus || fail "the main window did not get the focus"
for _ in $(seq 8); do
  xdotool key Tab
  xdotool key space
done
xdotool key Left Left Right Up Down Home End Page_Up space

# The program takes the keys in order: once Return's number is on the board, every key before it
# has been handled, and a message box opened by one of them would have taken the Return itself.
xdotool key Return
poll 100 board_lit || fail "Return lit no number"
[[ $(small_windows) == 0 ]] || fail "a key press opened a message box"
close_app

mapfile -t lines <"$settings"
[[ ${lines[1]} == "#NumbersCalled 1" ]] || fail "Return did not call exactly one number: '${lines[1]}'"
[[ ${lines[3]} == "#NormalRate 100" ]] || fail "a key moved the speed slider: '${lines[3]}'"
[[ ${lines[6]} == "#Mode Auto" ]] || fail "a key changed the mode: '${lines[6]}'"
echo "only Return plays from the keyboard"
