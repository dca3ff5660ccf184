#!/usr/bin/env bash
# Real mouse clicks and keys through the game's window (under Xvfb, sent by xdotool) take a
# first-time player from the menu to a running level: the daily reward, the profile, the
# privacy notice, play, career, the first level and its start, with the sample ads closed on
# the way. Usage: window_clicks_xvfb.sh PATH/TO/hearthday
# Exits 77 (a skip for ctest) when xvfb-run or xdotool is missing.
set -euo pipefail
runner="$1"
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian: apt-get install xvfb xdotool xauth)"
    exit 77
  fi
done
if [ -z "${HD_INSIDE_XVFB:-}" ]; then
  exec env HD_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi

work="$(mktemp -d)"
game=""
finish() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
out="$work/out.txt"
HEARTHDAY_DATA="$work/data" SDL_AUDIODRIVER=dummy "$runner" --scene MainMenu --width 1280 --height 720 \
  >"$out" 2>"$work/err.txt" &
game=$!

fail() {
  echo "FAILED: $1"
  if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then
    xdotool key F12; sleep 1
    cp "$work"/data/screenshots/*.png "${TMPDIR:-/tmp}/hearthday-window-test.png" 2>/dev/null &&
      echo "the window at the failure: ${TMPDIR:-/tmp}/hearthday-window-test.png"
  fi
  echo "--- what the game printed:"; cat "$out"
  echo "--- its log (last lines):"; tail -20 "$work/err.txt"
  exit 1
}
# Waits up to $2 seconds for a line of the game's output that matches $1.
wait_for() {
  local deadline=$((SECONDS + $2))
  while [ $SECONDS -lt $deadline ]; do
    grep -q "$1" "$out" && return 0
    kill -0 "$game" 2>/dev/null || fail "the game ended early"
    sleep 0.2
  done
  return 1
}

window="$(xdotool search --sync --name '^Hearthday$' | head -1)"
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" || true
wait_for "^scene MainMenu" 20 || fail "the menu did not start"
sleep 1

# Points on the 1280x720 window: a widget's centre in 1920x1080 canvas units, times 2/3, y from the top.
key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.6
}
# A full-screen sample ad may be open: close it with its control, as a player would, and let
# the "ad is loading" notice after it clear.
close_open_ad() {
  local last
  last="$(grep "^sample ad" "$out" | tail -1 || true)"
  case "$last" in
    "sample ad: "*)
      local closed
      closed=$(grep -c "^sample ad closed" "$out" || true)
      xdotool mousemove --window "$window" 1187 47; sleep 0.15; xdotool click 1
      local deadline=$((SECONDS + 5))
      until [ "$(grep -c "^sample ad closed" "$out" || true)" -gt "$closed" ]; do
        [ $SECONDS -lt $deadline ] || fail "the sample ad did not close"
        sleep 0.2
      done
      sleep 3 ;;
  esac
}
click() {
  sleep 1.5  # an ad asked for by the last step opens meanwhile
  close_open_ad
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.15
  xdotool click 1
  sleep 0.6
}
click 640 507                             # the day's reward: Claim
key Escape                                # back: the reward panel's Close
click 640 240                             # the name field
xdotool type --delay 80 "Ann"
key Return
click 640 507                             # Save
click 640 467                             # the privacy notice: Accept
click 640 240                             # Play
click 467 307                             # Career
click 140 260                             # Level 1
click 1147 653                            # Start
deadline=$((SECONDS + 40))
until grep -q "^scene Gameplay" "$out"; do
  [ $SECONDS -lt $deadline ] || fail "the level did not start"
  close_open_ad
  sleep 0.5
done

# In the level: its start panel's Play, then walk a little with the keys, pause and resume.
sleep 2
click 640 367                             # Play
sleep 1.5
close_open_ad
xdotool keydown w; sleep 1; xdotool keyup w
key p
key p
kill -0 "$game" 2>/dev/null || fail "the game ended in the level"
kill -TERM "$game"
wait "$game" || fail "the game did not close cleanly"
game=""
echo "passed: menu to a running level through the window"
