# The program's voice, heard through a private sound server whose null sink is recorded: every call
# of a short Auto run makes sound, promptly, and the hot key's interrupting text cuts off the
# number being read back. Without a sound server this check fails: it never passes unheard.
source "$(dirname "$0")/common.bash"
SOUND_LOG=$(dirname "$CLOSE_WINDOW")/sound_log
for tool in pulseaudio pactl parec; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

# --- A sound server of our own (as root too: CI runs as root and has none).
PA=$WORK/pulse
mkdir -p "$PA" && chmod 700 "$PA"
HOME=$PA XDG_RUNTIME_DIR=$PA pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=hall" -L "module-native-protocol-unix socket=$PA/native auth-anonymous=1" \
  >"$PA/server.log" 2>&1 &
PA_PID=$!
RECORDER_PID=
trap 'kill $RECORDER_PID $PA_PID 2>/dev/null || true; cleanup' EXIT
export PULSE_SERVER=unix:$PA/native
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$PA/server.log" >&2; fail "the private sound server did not start"; }

mkfifo "$WORK/recording"
parec -d hall.monitor --raw --format=s16le --rate=16000 --channels=1 --latency-msec=10 >"$WORK/recording" &
RECORDER_PID=$!
"$SOUND_LOG" 120 <"$WORK/recording" >"$WORK/sound.log" &
RECORDER_PID="$RECORDER_PID $!"

now_ms() { local t=$EPOCHREALTIME; echo "${t%.*}${t#*.}" | cut -c1-13; }
onsets_after() { awk -v t="$1" '$1 == "onset" && $2 > t' "$WORK/sound.log" | wc -l; }
# Waits (up to 20 s) until the n-th sound after the given time has begun; prints its onset.
wait_onset() {
  local since=$1 n=$2
  for _ in $(seq 200); do
    (( $(onsets_after "$since") >= n )) && { awk -v t="$since" '$1 == "onset" && $2 > t {print $2}' "$WORK/sound.log" | sed -n "${n}p"; return 0; }
    sleep 0.1
  done
  fail "sound $n after $since was not heard"
}
# Waits until nothing has sounded for 0.6 s.
wait_silence() {
  local last
  for _ in $(seq 200); do
    last=$(tail -n 1 "$WORK/sound.log")
    [[ $last == end* ]] && awk -v n="$(now_ms)" -v e="${last#end }" 'BEGIN { exit !(n - e > 600) }' && return 0
    sleep 0.1
  done
  fail "the voice did not fall silent"
}
# The sounds heard between two times, as "start end" lines in ms, with pauses shorter than 0.3 s
# inside a text joined.
sounds_between() {
  awk -v a="$1" -v b="$2" '
    $1 == "onset" && $2 >= a && $2 < b { if (s != "" && $2 - e < 300) next; if (s != "") print s, e; s = $2 }
    $1 == "end" && s != "" { e = $2 }
    END { if (s != "") print s, e }' "$WORK/sound.log"
}

# The recording is live once a burst of noise played through the sink comes back from it: only
# then can a late sound be blamed on the program.
head -c 3200 /dev/urandom >"$WORK/noise"
recording_live() {
  local since
  since=$(now_ms)
  pacat --raw --format=s16le --rate=16000 --channels=1 -d hall <"$WORK/noise"
  poll 5 eval '(( $(onsets_after "$since") > 0 ))'
}
poll 100 recording_live || fail "the recording of the sink never heard a test sound"
wait_silence

printf '#NewGame True\n#NormalRate 100\n#CalledRate 2\n#Mode Auto\n' >"$XDG_CONFIG_HOME/ztv.txt"
start_app
wait_for_layout
click_at() { xdotool mousemove $((X + W * $1 / 760)) $((Y + 20 + (H - 20) * $2 / 540)) click 1; }
start_pause() { click_at 675 327; }
call_back() { click_at 222 327; }

# --- A short Auto run: the first number at once, then one every 5 s; Pause after the third.
t_start=$(now_ms)
start_pause
first=$(wait_onset "$t_start" 1)
(( first - t_start <= 600 )) || fail "the first call was heard $((first - t_start)) ms after the click"
wait_onset "$t_start" 3 >/dev/null
t_pause=$(now_ms)
start_pause
wait_onset "$t_pause" 1 >/dev/null # "Game Paused."
wait_silence

# --- Call Back, cut off by the hot key while a number is being read.
t_cb=$(now_ms)
for _ in $(seq 20); do call_back; sleep 0.5; (( $(onsets_after "$t_cb") > 0 )) && break; done
number=$(wait_onset "$t_cb" 2) # "Called Numbers:", then the first number
xdotool key ctrl+alt+a
t_press=$(now_ms)
wait_silence

# --- The interrupting text heard whole, for its length: Call Back again, the key between texts.
t_cb2=$(now_ms)
for _ in $(seq 20); do call_back; sleep 0.5; (( $(onsets_after "$t_cb2") > 0 )) && break; done
wait_onset "$t_cb2" 1 >/dev/null
for _ in $(seq 50); do [[ $(tail -n 1 "$WORK/sound.log") == end* ]] && break; sleep 0.05; done
sleep 0.2 # the host presses the key a moment after the heading, between two texts
t_press2=$(now_ms)
xdotool key ctrl+alt+a
wait_silence
close_app

called=$(sed -n 's/^#NumbersCalled //p' "$XDG_CONFIG_HOME/ztv.txt")
auto_sounds=$(sounds_between "$t_start" "$t_pause" | wc -l)
echo "calls: $called, sounds during the Auto run: $auto_sounds, first heard $((first - t_start)) ms after the click"
(( called >= 3 )) || fail "only $called calls were made"
(( auto_sounds == called )) || { cat "$WORK/sound.log" >&2; fail "$called calls made $auto_sounds sounds"; }

read -r s2 e2 < <(sounds_between "$t_press2" 1e15 | head -n 1)
[[ -n $s2 ]] || fail "the interrupting text was not heard"
whole=$((${e2%.*} - ${s2%.*}))
read -r s1 e1 < <(sounds_between "$number" 1e15 | head -n 1)
# The interrupting text ends the sound that began with the number; where it began follows from its length.
began=$((${e1%.*} - whole))
echo "interrupting text: $whole ms; the key $((t_press - ${number%.*})) ms into the number; it began $((began - t_press)) ms after the key"
(( began - t_press <= 200 )) || { cat "$WORK/sound.log" >&2; fail "the number was not cut off: the interrupting text began $((began - t_press)) ms after the key"; }
expect_quiet_output
echo "every call heard; the interrupt cut the number off"
