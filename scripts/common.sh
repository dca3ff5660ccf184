# Shared by scripts/play and scripts/test: install missing Debian packages, configure, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages the build needs (Debian 12 names).
HD_PACKAGES=(g++ cmake ninja-build ccache pkg-config libfmt-dev nlohmann-json3-dev libglm-dev libsqlite3-dev
  libcli11-dev libhowardhinnant-date-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev libbullet-dev libtinygltf-dev
  libsdl2-dev libsdl2-ttf-dev libvorbis-dev libepoxy-dev libpng-dev libgl1-mesa-dri libegl-mesa0 python3
  clang libclang-rt-14-dev)

hd_missing_packages() {
  local missing=()
  for p in "${HD_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

hd_install_packages() {
  local missing
  missing="$(hd_missing_packages "$@")"
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local cmd=(apt-get install -y --no-install-recommends $missing)
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
  else
    echo "These packages are missing and I cannot install them without root. Run:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

# Cached objects are keyed by paths relative to the checkout, so clones share them.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$ROOT}"

# A preset's build folder, as CMakePresets.json gives it.
hd_build_dir() {
  case "$1" in
    asan) echo "build/asan-clang" ;;  # not build/asan, where the gcc sanitizer build used to be
    *) echo "build/$1" ;;
  esac
}

# hd_build PRESET [extra cmake -D options...]
hd_build() {
  local preset="$1"; shift
  cd "$ROOT"
  if [ ! -f "$(hd_build_dir "$preset")/build.ninja" ]; then
    cmake --preset "$preset" "$@" >/dev/null
  elif [ "$#" -gt 0 ]; then
    cmake --preset "$preset" "$@" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}

# The fuzz targets (tests/fuzz/fuzz_*.cpp) by name.
hd_fuzz_targets() {
  local f
  for f in "$ROOT"/tests/fuzz/fuzz_*.cpp; do basename "$f" .cpp; done
}

# Seeds a target's corpus from what the game reads: scenario scripts, content files, dates.
hd_fuzz_seed() {
  local target="$1" corpus="$2"
  mkdir -p "$corpus"
  case "$target" in
    fuzz_script_parser) cp "$ROOT"/tests/scenarios/*.scenario "$ROOT"/tests/scenarios/errors/*.scenario "$corpus"/ ;;
    fuzz_scene_file)
      find "$ROOT/content" -name '*.json' -exec cp {} "$corpus"/ \;
      # One file nested far deeper than the loader takes.
      { printf '{"scene": "S", "objects": '; printf '%*s' 47718 '' | tr ' ' '['; printf '%*s' 47718 '' | tr ' ' ']'
        printf '}'; } > "$corpus/deep_nesting.json" ;;
    fuzz_model_file)
      find "$ROOT/content" -name '*.glb' -size -256k -exec cp {} "$corpus"/ \;
      python3 "$ROOT/tests/fuzz/glb_seed.py" "$corpus/rigged.glb" ;;
    fuzz_culture)
      local i=0 t
      for t in "1/5/2026 3:04:05 PM" "05/01/2026 15:04:05" "05.01.2026 15:04:05" "12/31/9999 11:59:59 PM" \
               "2026-01-05 15:04:05" "1/1/0001 12:00:00 AM"; do
        # The text first: the target takes its numbers from the input's end.
        { printf '%s' "$t"; head -c 24 /dev/zero; } > "$corpus/date_$i"
        i=$((i + 1))
      done ;;
    *) ;;  # the settings targets make their own starting values
  esac
}

# hd_fuzz BUILD_DIR SECONDS TARGET...: runs each target for SECONDS on its corpus in BUILD_DIR/fuzz/.
# A finding stops the run: the crashing input is left in BUILD_DIR/fuzz/TARGET/ and named.
hd_fuzz() {
  local bin="$ROOT/$1" seconds="$2"; shift 2
  local target work
  for target in "$@"; do
    [ -x "$bin/$target" ] || { echo "no fuzz target $target in $bin (known: $(hd_fuzz_targets | tr '\n' ' '))" >&2; return 1; }
    work="$bin/fuzz/$target"
    mkdir -p "$work/corpus"
    hd_fuzz_seed "$target" "$work/seeds"
    echo "== fuzz $target for ${seconds}s"
    ( cd "$work" && ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$bin/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$work/" corpus seeds >"$work/last-run.log" 2>&1 ) || {
      tail -n 60 "$work/last-run.log" >&2
      echo "fuzz $target found a failure; the input is in $work/ (crash-*, timeout-*, leak-*), the log in $work/last-run.log" >&2
      return 1
    }
    grep -E "^stat::number_of_executed_units|^Done" "$work/last-run.log" | tr '\n' ' '; echo
  done
}
