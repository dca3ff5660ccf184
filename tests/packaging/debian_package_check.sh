#!/usr/bin/env bash
# `cpack -G DEB` makes a package of the build with its library dependencies, holding what the
# desktop expects; unpacked into a scratch root, its game opens a window under Xvfb, draws frames
# with its own icon and content, and exits 0. Usage: debian_package_check.sh BUILD_DIR
# Exits 77 (a skip for ctest) without dpkg-shlibdeps, file or xvfb-run.
set -euo pipefail
build="$1"
for tool in dpkg-deb dpkg-shlibdeps file xvfb-run; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed (Debian: apt-get install dpkg-dev file xvfb xauth)"
    exit 77
  fi
done
if [ -z "${HD_INSIDE_XVFB:-}" ]; then
  exec env HD_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $1"; [ -f "$work/out.txt" ] && { echo "--- what the game printed:"; tail -30 "$work/out.txt"; }; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.txt" 2>&1) ||
  { cat "$work/cpack.txt"; fail "cpack -G DEB"; }
deb="$(ls "$work"/out/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for library in libsdl2 libsdl2-ttf libsqlite3 libpng16 libepoxy; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library (Depends: $depends)"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
dpkg-deb -c "$deb" >"$work/contents.txt"
for file in ./usr/bin/hearthday ./usr/share/hearthday/scenes/ ./usr/share/applications/org.hearthday.Hearthday.desktop \
            ./usr/share/metainfo/org.hearthday.Hearthday.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/hearthday.png \
            ./usr/share/man/man6/hearthday.6 ./usr/share/doc/hearthday/copyright; do
  grep -qF " $file" "$work/contents.txt" || fail "the package has no $file"
done

dpkg-deb -x "$deb" "$work/root"
game="$work/root/usr/bin/hearthday"
(cd / && env -u HEARTHDAY_CONTENT HEARTHDAY_DATA="$work/data" SDL_AUDIODRIVER=dummy \
   "$game" --frames 90 >"$work/out.txt" 2>&1) || fail "the packaged game did not end well (status $?)"
# A scene is printed after the first frame the window showed.
grep -q "^scene Boot" "$work/out.txt" || fail "the packaged game drew no frame"
grep -q "Drawing with" "$work/data/hearthday.log" || fail "the packaged game's log does not say what it drew with"
if grep -q "The window has no icon" "$work/data/hearthday.log"; then fail "$(grep "no icon" "$work/data/hearthday.log")"; fi
# Without its icon file the game still plays, and its log says why the window has none.
rm "$work/root/usr/share/hearthday/icons/hearthday-128.png"
(cd / && env -u HEARTHDAY_CONTENT HEARTHDAY_DATA="$work/data" SDL_AUDIODRIVER=dummy \
   "$game" --frames 30 >"$work/out.txt" 2>&1) || fail "the packaged game without its icon did not end well (status $?)"
grep -q "The window has no icon: cannot read .*hearthday-128.png" "$work/data/hearthday.log" ||
  fail "the missing icon was not logged"
env -u HEARTHDAY_CONTENT "$game" --help | grep -qF "$work/root/usr/share/hearthday" || fail "the packaged game does not use its own content"
echo "$(basename "$deb") installs and its game starts (Depends: $depends)"
