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
deadline=$((SECONDS + 120))
until grep -q "^guide" "$out"; do
  [ $SECONDS -lt $deadline ] || fail "the level did not reach the children's room"
  kill -0 "$game" 2>/dev/null || fail "the game ended early"
  sleep 0.2
done
sleep 1
grep "^guide" "$out" | tail -1 | grep -q "^guide in sight" || fail "no guide in sight from the children's room"

# The walking view looks south: "w" walks south, "d" west, "a" east, "s" north. Each leg holds
# its keys until the game reports her past the leg's end (the test's pace is the game's, however
# slowly the software renderer draws).
where() { sed -n 's/^player at //p' "$out" | tail -1; }
walk_until() {
  local test="$1"; shift
  local deadline=$((SECONDS + 90))  # a loaded machine draws slowly
  xdotool keydown "$@"
  until read -r x y z < <(where) && awk -v x="$x" -v y="$y" -v z="$z" "BEGIN { exit !($test) }"; do
    if [ $SECONDS -ge $deadline ] || ! kill -0 "$game" 2>/dev/null; then
      xdotool keyup "$@"
      fail "the walk did not get to $test (at $(where))"
    fi
    sleep 0.05
  done
  xdotool keyup "$@"
}
walk_until "z <= 250" w d        # out of the room, south-west towards the top of the stairs
walk_until "x <= -95" d          # west to the top of the stairs
walk_until "z <= 247" w          # onto the top step
walk_until "x >= -86 && y < 2" a # east, down the stairs
walk_until "z >= 250" s          # north, past their foot
walk_until "x <= -93" s d        # north-west to the kitchen guide
sleep 0.5
kill -0 "$game" 2>/dev/null || fail "the game ended on the way"
# Out of sight no longer than a glance (a frame or two while a wall fades).
longest="$(awk '/^guide out of sight/ { out = $NF } /^guide in sight/ && out != "" { d = $NF - out; if (d > m) m = d; out = "" }
  END { if (out != "") m = 999; print m + 0 }' "$out")"
awk -v m="$longest" 'BEGIN { exit !(m <= 0.3) }' || fail "the guide was out of sight for $longest s on the way"
kill -TERM "$game"
wait "$game" || fail "the game did not close cleanly"
game=""
read -r x y z < <(where)
echo "passed: the guide in sight from the children's room down to the kitchen at $x $y $z (out of sight at most $longest s)"
