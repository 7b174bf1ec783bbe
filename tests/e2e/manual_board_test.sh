# Manual mode, board test: from the press of Test until the test is stopped, no click or key
# calls a number, opens Call Back or changes the mode, also after the 3 s lock-out of a press;
# afterwards the board is fresh and Return calls the first number of the series.
source "$(dirname "$0")/common.bash"
settings=$XDG_CONFIG_HOME/ztv.txt
printf '%s\n' '#Shabble ' '#NumbersCalled 0' '#NewGame True' '#NormalRate 100' '#BatchSize 1' '#CalledRate 5' \
  '#Mode Manual' '#FontColor Black' '#GameSeries 1' '#GamesToPlay 2' '#PrizeToShare 0.00' '#PrizeUnit $' \
  '#ThisGame 0' >"$settings"

# The xdotool steps that click a point of the design (760 x 540 under a 20-point menu bar), scaled
# to the window.
click_at() {
  local menu=20
  echo mousemove $((X + W * $1 / 760)) $((Y + menu + (H - menu) * $2 / 540)) click 1
}
# Near-black pixels of the speed label, empty in Manual mode until Call Back shows its pace there.
speed_dark() { "$PROBE" dark $((X + W * 311 / 760)) $((Y + 20 + (H - 20) * 345 / 540)) $((W * 100 / 760)) $(((H - 20) * 35 / 540)); }
# Near-black pixels of the Numbers Called panel: they change with the count it shows.
count_dark() { "$PROBE" dark $((X + W * 300 / 760)) $((Y + 20 + (H - 20) * 420 / 540)) $((W * 114 / 760)) $(((H - 20) * 66 / 540)); }

start_app
wait_for_layout
board_fresh_within 30 || fail "the fresh board shows lit numbers"
xdotool windowfocus --sync "$WINDOW_ID"
count_shown() { count=$(count_dark); ((count > 0)); }
poll 30 count_shown || fail "the Numbers Called panel shows nothing"

xdotool $(click_at 82 327)       # Test
# Return (Get Number is the default button) ten times a second for 6 s: past the 3 s lock-out of
# a press in the first second, whose end would give the buttons back in the middle of the test.
presses=()
for _ in $(seq 60); do presses+=(key Return sleep 0.1); done
xdotool "${presses[@]}"
# Then Call Back and Auto by mouse.
presses=()
for _ in $(seq 5); do presses+=($(click_at 222 327) $(click_at 480 326) sleep 0.2); done
xdotool "${presses[@]}"
xdotool mousemove 5 5
((  $(board_dark) > 0 )) || fail "the board test lit no number"
# (a few pixels of difference come from the panel's edges; another count changes hundreds)
changed() { local now; now=$(count_dark); (( now - count > 100 || count - now > 100 )); }
changed && fail "the count of called numbers changed during the test"
[[ $(speed_dark) == 0 ]] || fail "Call Back opened during the test (its pace is shown)"

xdotool key ctrl+alt+a          # stops the test
board_fresh_within 30 || fail "the board is not fresh after the test was stopped"
changed && fail "the count of called numbers changed with the end of the test"
# Now Return calls, and the panel shows it.
xdotool key Return
poll 50 changed || fail "Return did not call a number after the test"
close_app

mapfile -t lines <"$settings"
[[ ${lines[1]} == "#NumbersCalled 1" ]] || fail "expected the one number called after the test: '${lines[1]}'"
[[ ${lines[6]} == "#Mode Manual" ]] || fail "the mode changed during the test: '${lines[6]}'"
echo "nothing calls during a board test in Manual mode"
