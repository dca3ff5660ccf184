#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a single remark, and names the icon
# and the program the install puts in place. Usage: desktop_entry_check.sh FILE.desktop
# Exits 77 (a skip for ctest) without desktop-file-validate.
set -euo pipefail
entry="$1"
if ! command -v desktop-file-validate >/dev/null 2>&1; then
  echo "SKIPPED: desktop-file-validate is not installed (Debian: apt-get install desktop-file-utils)"
  exit 77
fi
remarks="$(desktop-file-validate "$entry" 2>&1)" || { echo "FAILED: $remarks"; exit 1; }
[ -z "$remarks" ] || { echo "FAILED: desktop-file-validate remarks on $entry:"; echo "$remarks"; exit 1; }
for line in "Exec=hearthday" "Icon=hearthday" "StartupWMClass=hearthday"; do
  grep -qx "$line" "$entry" || { echo "FAILED: $entry lacks the line $line"; exit 1; }
done
echo "$entry is valid"
