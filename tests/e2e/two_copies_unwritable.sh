# One copy at a time also where the settings folder takes no lock file: read-only (for root too)
# or on a full disk, a copy plays and a second launch for the folder is refused; a lock that a
# killed copy left in a read-only folder, which cannot be removed, stops no launch.
# The folder is made read-only or full by mounts, in a mount namespace of the check's own.
if [[ -z ${ZENTRIVO_OWN_MOUNTS-} ]]; then
  unshare --mount --propagation private true 2>/dev/null || { echo "SKIP: no mount namespace (needs root)"; exit 77; }
  ZENTRIVO_OWN_MOUNTS=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/common.bash"
cfg=$XDG_CONFIG_HOME

# The folder's mounts go before the temporary folder does.
trap 'while umount "$cfg" 2>/dev/null; do :; done; cleanup' EXIT

takes_files() { { echo written >"$cfg/probe"; } 2>/dev/null && rm -f "$cfg/probe"; }

# A copy plays in the folder, which takes no lock from it, and refuses a second launch.
play_without_lock() {
  start_app
  wait_for_layout
  xdotool mousemove --window "$WINDOW_ID" 1137 491 click 1   # Start: the first number
  poll 100 board_lit || fail "Start called no number"
  [[ ! -e $cfg/zentrivo.lock ]] || fail "a lock appeared in the folder ($1)"
  expect_refused_launch
}

# Read-only: no lock, and a second launch is refused. Once the folder is writable again, the
# close saves the call as always.
mount --bind -o ro "$cfg" "$cfg"
! takes_files || fail "the read-only folder takes files"
play_without_lock read-only
umount "$cfg"
close_app
grep -qx '#NumbersCalled 1' "$cfg/ztv.txt" || fail "the copy did not save its call"

# A killed copy's lock in a folder that is read-only since: the next launch plays, and still
# refuses a second one.
start_app
{ kill -KILL "$APP_PID"; wait "$APP_PID"; } 2>/dev/null || true
APP_PID=
[[ -e $cfg/zentrivo.lock ]] || fail "the killed copy left no lock"
lock=$(<"$cfg/zentrivo.lock")
mount --bind -o ro "$cfg" "$cfg"
! rm -f "$cfg/zentrivo.lock" 2>/dev/null || fail "the killed copy's lock can be removed"
start_app
wait_for_layout
expect_refused_launch
[[ $(<"$cfg/zentrivo.lock") == "$lock" ]] || fail "the killed copy's lock changed"
umount "$cfg"
close_app
grep -qx '#ThisGame 2' "$cfg/ztv.txt" || fail "the launch over the killed copy's lock did not play"

# A full disk: a small file system over the folder, filled up.
mount -t tmpfs -o size=64k tmpfs "$cfg"
head -c 1M /dev/zero >"$cfg/filler" 2>/dev/null || true
! takes_files || fail "the full folder takes files"
play_without_lock "full disk"
rm "$cfg/filler"   # space is freed: the one copy saves at its close
close_app
grep -qx '#NumbersCalled 1' "$cfg/ztv.txt" || fail "the copy did not save its call once there was space"
umount "$cfg"
echo "one copy at a time where no lock can be made"
