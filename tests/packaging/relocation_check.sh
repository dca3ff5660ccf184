#!/usr/bin/env bash
# `cmake --install` into a prefix lays out what the desktop expects, and the installed game still
# finds its content and plays after the whole prefix is moved somewhere else, away from the
# source tree's folder and with HEARTHDAY_CONTENT unset; HEARTHDAY_CONTENT still wins when set.
# Usage: relocation_check.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $1"; [ -f "$work/out.txt" ] && { echo "--- what the game printed:"; tail -30 "$work/out.txt"; }; exit 1; }

cmake --install "$build" --prefix "$work/first" >"$work/install.txt" || { cat "$work/install.txt"; fail "cmake --install"; }
for file in bin/hearthday share/hearthday/scenes share/hearthday/models share/hearthday/fonts/DejaVuSans.ttf \
            share/hearthday/icons/hearthday-128.png share/applications/org.hearthday.Hearthday.desktop \
            share/metainfo/org.hearthday.Hearthday.metainfo.xml share/icons/hicolor/16x16/apps/hearthday.png \
            share/icons/hicolor/512x512/apps/hearthday.png share/man/man6/hearthday.6 \
            share/doc/hearthday/LICENSE share/doc/hearthday/LICENSE.fonts share/doc/hearthday/copyright; do
  [ -e "$work/first/$file" ] || fail "the install has no $file"
done
mv "$work/first" "$work/moved"
game="$work/moved/bin/hearthday"
run() { (cd / && env -u HEARTHDAY_CONTENT HEARTHDAY_DATA="$work/data" "$@" >"$work/out.txt" 2>&1); }

run "$game" --help || fail "--help of the moved copy"
grep -qF "Content: $work/moved/share/hearthday (installed beside the program)" "$work/out.txt" ||
  fail "the moved copy does not name its own content folder"
run "$game" --headless --frames 30 || fail "the moved copy did not play (status $?)"
grep -q "^scene Boot" "$work/out.txt" || fail "the moved copy did not show the boot scene"
if run env HEARTHDAY_CONTENT="$work/nowhere" "$game" --headless --frames 5; then fail "HEARTHDAY_CONTENT was not used"; fi
grep -qF "the game's content is not in $work/nowhere (HEARTHDAY_CONTENT)" "$work/out.txt" ||
  fail "the run with HEARTHDAY_CONTENT did not name that folder and the variable"
echo "the installed copy plays from $work/moved"
