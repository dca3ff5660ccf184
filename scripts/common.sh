# Shared by scripts/play and scripts/test: install missing Debian packages, configure, build.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Packages the build needs (Debian 12 names).
HD_PACKAGES=(g++ cmake ninja-build ccache pkg-config libfmt-dev nlohmann-json3-dev libglm-dev libsqlite3-dev
  libcli11-dev libhowardhinnant-date-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libepoxy-dev libpng-dev libgl1-mesa-dri libegl-mesa0 python3)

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

# hd_build PRESET [extra cmake -D options...]
hd_build() {
  local preset="$1"; shift
  cd "$ROOT"
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset" "$@" >/dev/null
  elif [ "$#" -gt 0 ]; then
    cmake --preset "$preset" "$@" >/dev/null
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}
