#!/usr/bin/env bash
# The man page formats without a warning, carries the program's version and names every option and subcommand `hearthday --help`
# lists, so the two cannot drift apart. Usage: man_page_check.sh hearthday.6 PATH/TO/hearthday
# Exits 77 (a skip for ctest) without groff.
set -euo pipefail
page="$1" runner="$2"
if ! command -v groff >/dev/null 2>&1; then
  echo "SKIPPED: groff is not installed (Debian: apt-get install groff-base)"
  exit 77
fi
warnings="$(groff -man -ww -z -Tutf8 "$page" 2>&1)"
[ -z "$warnings" ] || { echo "FAILED: groff warns about $page:"; echo "$warnings"; exit 1; }

version="$("$runner" --version)"
grep -q "^\.TH HEARTHDAY 6 .*\"$version\"" "$page" || { echo "FAILED: the title line of $page does not say \"$version\""; exit 1; }

# The page's words as a reader sees them: "\-\-ui\-scale" is --ui-scale.
words="$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page")"
missing=()
help_of() { "$runner" "$@" --help; }
subcommands="$(help_of | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')"
[ -n "$subcommands" ] || { echo "FAILED: no subcommands found in hearthday --help"; exit 1; }
for command in "" $subcommands; do
  [ -z "$command" ] || grep -qw -- "$command" <<<"$words" || missing+=("the subcommand $command")
  for option in $(help_of $command | grep -oE '^ +(-[a-zA-Z], *)?--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+'); do
    grep -qF -- "$option" <<<"$words" || missing+=("${command:+$command }$option")
  done
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "FAILED: $page does not name what --help lists:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "$page formats cleanly and names every option"
