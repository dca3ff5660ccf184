#!/usr/bin/env bash
# Real keys through the game's window (under Xvfb, sent by xdotool) walk the mother from the
# children's room, out of it, down the stairs and round to the kitchen guide; the walking view
# must have the kitchen guide or its trail in sight all the way (the game prints each change of
# that). Usage: guide_in_view_xvfb.sh PATH/TO/hearthday SOURCE_DIR
# Exits 77 (a skip for ctest) when xvfb-run or xdotool is missing.
set -euo pipefail
runner="$1"
source_dir="$2"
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
cd "$source_dir"
HEARTHDAY_DATA="$work/data" SDL_AUDIODRIVER=dummy "$runner" \
  --set-up tests/engine/platform/scripts/children_woken.scenario --width 1280 --height 720 >"$out" 2>"$work/err.txt" &
game=$!

fail() {
  echo "FAILED: $1"
  echo "--- what the game printed:"; cat "$out"
  echo "--- its log (last lines):"; tail -20 "$work/err.txt"
  exit 1
}
window="$(xdotool search --sync --name '^Hearthday$' | head -1)"
[ -n "$window" ] || fail "no window appeared"
xdotool windowfocus --sync "$window" || true
deadline=$((SECONDS + 60))
until grep -q "^guide" "$out"; do
  [ $SECONDS -lt $deadline ] || fail "the level did not reach the children's room"
  kill -0 "$game" 2>/dev/null || fail "the game ended early"
  sleep 0.2
done
sleep 1
grep "^guide" "$out" | tail -1 | grep -q "^guide in sight" || fail "no guide in sight from the children's room"

# The walking view looks south: "w" walks south, "d" west, "a" east, "s" north.
hold() {
  local seconds="$1"; shift
  xdotool keydown "$@"
  sleep "$seconds"
  xdotool keyup "$@"
}
hold 2.6 w d    # out of the room, south-west to the top of the stairs
hold 0.8 w      # onto the top step
hold 2.8 a      # east, down the stairs
hold 0.8 s      # north, past their foot
hold 2.6 s d    # north-west to the kitchen guide
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the game ended on the way"
# Out of sight no longer than a glance (a frame or two while a wall fades).
longest="$(awk '/^guide out of sight/ { out = $NF } /^guide in sight/ && out != "" { d = $NF - out; if (d > m) m = d; out = "" }
  END { if (out != "") m = 999; print m + 0 }' "$out")"
awk -v m="$longest" 'BEGIN { exit !(m <= 0.3) }' || fail "the guide was out of sight for $longest s on the way"
kill -TERM "$game"
wait "$game" || fail "the game did not close cleanly"
game=""
# She got downstairs, by the kitchen guide.
read -r x y z < <(sed -n 's/^player at //p' "$out")
awk -v x="$x" -v y="$y" -v z="$z" 'BEGIN { exit !(y < 2 && x < -90 && x > -100 && z > 253 && z < 261) }' ||
  fail "the walk ended at $x $y $z, not by the kitchen guide"
echo "passed: the guide in sight from the children's room down to the kitchen at $x $y $z (out of sight at most $longest s)"
