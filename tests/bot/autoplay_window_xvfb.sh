#!/usr/bin/env bash
# The autoplay bot plays the last level in the desktop window (under Xvfb), paced to the
# screen as a demo is. Usage: autoplay_window_xvfb.sh PATH/TO/hearthday
# Exits 77 (a skip for ctest) when xvfb-run is missing.
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (Debian: apt-get install xvfb xauth)"
  exit 77
fi
SDL_AUDIODRIVER=dummy exec xvfb-run -a -s "-screen 0 1280x720x24" "$1" autoplay --window --levels 13
