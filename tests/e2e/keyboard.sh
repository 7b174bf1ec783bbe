# From the keyboard alone: at start the focus is on Start; Tab and Shift+Tab walk the row of
# controls, the arrow keys move the speed slider, and Space presses the focused button.
source "$(dirname "$0")/common.bash"
settings=$XDG_CONFIG_HOME/ztv.txt

start_app
wait_for_layout
xdotool windowfocus --sync "$WINDOW_ID"
has_focus() { [[ $(xdotool getwindowfocus) == "$WINDOW_ID" ]]; }
poll 30 has_focus || fail "the main window did not get the focus"
# Start, then Test, the slider (two steps slower), back past Test to Start, which Space presses.
# The keys are queued before the close below, so the program handles them first.
xdotool key Tab Tab Left Left shift+Tab shift+Tab space
close_app

mapfile -t lines <"$settings"
[[ ${lines[1]} == "#NumbersCalled 1" ]] || fail "Space on Start did not call exactly one number: '${lines[1]}'"
[[ ${lines[3]} == "#NormalRate 98" ]] || fail "the arrow keys did not move the speed slider two steps: '${lines[3]}'"
[[ ${lines[6]} == "#Mode Auto" ]] || fail "a key changed the mode: '${lines[6]}'"
echo "the keyboard walks the board's controls and Space starts"
