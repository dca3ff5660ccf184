#!/usr/bin/env bash
# The AppStream metainfo validates (offline), its release is the program's version, its launchable
# is the desktop entry beside it and every screenshot is a picture of docs/gallery/.
# Usage: metainfo_check.sh FILE.metainfo.xml PATH/TO/hearthday
# Exits 77 (a skip for ctest) without appstreamcli.
set -euo pipefail
metainfo="$1" runner="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
gallery="$here/../../docs/gallery"
if ! command -v appstreamcli >/dev/null 2>&1; then
  echo "SKIPPED: appstreamcli is not installed (Debian: apt-get install appstream)"
  exit 77
fi
appstreamcli validate --no-net "$metainfo" || { echo "FAILED: appstreamcli validate refuses $metainfo"; exit 1; }

version="$("$runner" --version)"
version="${version#hearthday }"
newest="$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | sed 's/.*version="//; s/"$//')"
[ "$newest" = "$version" ] ||
  { echo "FAILED: the newest release in $metainfo is '$newest', the program says '$version'"; exit 1; }

launchable="$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
[ -f "$(dirname "$metainfo")/$launchable" ] || { echo "FAILED: the launchable $launchable is not beside $metainfo"; exit 1; }

shots=0
while read -r picture; do
  shots=$((shots + 1))
  [ -f "$gallery/$picture" ] || { echo "FAILED: the screenshot $picture is not in docs/gallery/"; exit 1; }
done < <(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's:.*/\([^/<]*\)</image>:\1:')
[ "$shots" -gt 0 ] || { echo "FAILED: $metainfo shows no screenshots"; exit 1; }
echo "$metainfo is valid: release $newest, $shots screenshots"
