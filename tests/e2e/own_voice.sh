# The program's voice, heard through a private sound server whose null sink is recorded: every call
# of a short Auto run makes sound, promptly, the hot key's interrupting text cuts off the number
# being read back, and a Call Back read beside 8 busy processes is heard whole: every text exactly as
# the voice made it, sample for sample, without silence inserted. Without a sound server this check
# fails: it never passes unheard.
source "$(dirname "$0")/common.bash"
SOUND_LOG=$(dirname "$CLOSE_WINDOW")/sound_log
HEARD_TEXTS=$(dirname "$CLOSE_WINDOW")/heard_texts
for tool in pulseaudio pactl parec; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

# --- A sound server of our own (as root too: CI runs as root and has none). Its sink plays the
# voice's own format (16-bit mono at 16 kHz), so that the recording has every sample as played.
PA=$WORK/pulse
mkdir -p "$PA" && chmod 700 "$PA"
HOME=$PA XDG_RUNTIME_DIR=$PA pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  -L "module-null-sink sink_name=hall rate=16000 channels=1 format=s16le" \
  -L "module-native-protocol-unix socket=$PA/native auth-anonymous=1" >"$PA/server.log" 2>&1 &
PA_PID=$!
RECORDER_PID=
LOAD_PIDS=
# A program left stopped (below) would never take the signal that ends it.
trap 'kill $RECORDER_PID $PA_PID $LOAD_PIDS 2>/dev/null || true; kill -CONT $APP_PID 2>/dev/null || true; cleanup' EXIT
export PULSE_SERVER=unix:$PA/native
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { cat "$PA/server.log" >&2; fail "the private sound server did not start"; }

mkfifo "$WORK/recording"
parec -d hall.monitor --raw --format=s16le --rate=16000 --channels=1 --latency-msec=10 >"$WORK/recording" &
RECORDER_PID=$!
"$SOUND_LOG" 120 "$WORK/recording.raw" <"$WORK/recording" >"$WORK/sound.log" &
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
# Waits until nothing has sounded for the given ms (0.6 s if not given).
wait_silence() {
  local last quiet=${1:-600}
  for _ in $(seq 200); do
    last=$(tail -n 1 "$WORK/sound.log")
    [[ $last == end* ]] && awk -v n="$(now_ms)" -v e="${last#end }" -v q="$quiet" 'BEGIN { exit !(n - e > q) }' && return 0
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

# --- A Call Back read to its end beside 8 busy processes of this check's own (and whatever else runs
# on the machine). Each sound is also held up for 0.3 s, 0.1 s after it begins, by stopping the
# program, as a machine too busy to run it for a while does: what the sound server holds of the
# text must carry it to its end. The numbers come 2 s apart, so it is over after 3 s without a sound.
hold_up_each_sound() {
  local seen=0 n
  while :; do
    n=$(onsets_after "$1")
    if (( n > seen )); then
      seen=$n
      sleep 0.1
      kill -STOP "$APP_PID"
      sleep 0.3
      kill -CONT "$APP_PID"
    fi
    sleep 0.02
  done
}
for _ in $(seq 8); do yes >/dev/null & LOAD_PIDS="$LOAD_PIDS $!"; done
t_load=$(now_ms)
hold_up_each_sound "$t_load" &
LOAD_PIDS="$LOAD_PIDS $!"
for _ in $(seq 20); do call_back; sleep 0.5; (( $(onsets_after "$t_load") > 0 )) && break; done
wait_onset "$t_load" 1 >/dev/null
wait_silence 3000
load=$(cut -d ' ' -f 1 /proc/loadavg)
kill $LOAD_PIDS
LOAD_PIDS=
kill -CONT "$APP_PID"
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

# Every text heard as the voice made it (those the hot key cut off up to the cut), and the Call
# Back beside the busy processes heard whole: its heading and every number called.
begin=$(awk '$1 == "begin" { print $2; exit }' "$WORK/sound.log")
"$HEARD_TEXTS" "$WORK/recording.raw" "Called Numbers:" "Game Paused." "Callback of numbers was stopped!" $(seq 75) \
  >"$WORK/heard.txt" || { cat "$WORK/heard.txt" >&2; fail "a text was heard with silence in it, or altered"; }
under_load=$(awk -v from=$((t_load - ${begin%.*})) '$1 >= from && $2 != "other"' "$WORK/heard.txt")
whole=$(grep -c ' whole 0 ' <<<"$under_load" || true)
echo "the Call Back beside 8 busy processes (load $load), held up in every sound: $whole of $(wc -l <<<"$under_load") texts heard whole"
(( whole == called + 1 && $(wc -l <<<"$under_load") == called + 1 )) \
  || { cat "$WORK/heard.txt" >&2; fail "the Call Back under load was not heard whole: \"Called Numbers:\" and $called numbers"; }
expect_quiet_output
echo "every call heard; the interrupt cut the number off; every text heard whole"
