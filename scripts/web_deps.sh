# The browser build's libraries, built with emscripten from Debian's source packages into
# build/web/deps/. Sourced by scripts/web after common.sh.
#
# emscripten's packaged configuration freezes its cache and its ports fetch their sources from
# the network; ours keeps the cache in the build folder and never lets a port download.

HD_WEB_DIR="$ROOT/build/web"
HD_WEB_DEPS="$HD_WEB_DIR/deps"
HD_WEB_PREFIX="$HD_WEB_DEPS/prefix"
export EM_CONFIG="$HD_WEB_DEPS/emscripten.config"
# emscripten's JavaScript tools need Debian's node modules (acorn), wherever node came from.
export NODE_PATH=/usr/share/nodejs
# A port asked for by mistake would try the network: it fails at once on a dead proxy.
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 HTTP_PROXY=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9

# The source packages, by Debian name (zlib and libpng write the screenshots, libogg and libvorbis
# read the music).
HD_WEB_SOURCES=(libsdl2 libsdl2-ttf freetype bullet box2d sqlite3 zlib libpng1.6 libogg libvorbis)

# After a failed step: names a port that tried the network, which the traceback alone buries.
hd_web_explain_failure() {
  if grep -q "emscripten-ports\|ProxyError\|retrieving port" "$1" 2>/dev/null; then
    echo "an emscripten port tried to download its source ($(grep -o 'emscripten-ports/[^ )]*' "$1" | head -n 1));" \
      "the browser build takes its libraries from Debian's source packages in build/web/deps/, never a port:" \
      "drop the -sUSE_* option that asked for it" >&2
  fi
}

hd_web_config() {
  mkdir -p "$HD_WEB_DEPS/cache"
  if [ ! -f "$HD_WEB_DEPS/cache/sysroot_install.stamp" ]; then
    echo "== emscripten's cache, seeded from the packaged one"
    cp -r /usr/share/emscripten/cache/. "$HD_WEB_DEPS/cache/"
  fi
  sed -e '/^FROZEN_CACHE/d' /usr/share/emscripten/.emscripten >"$EM_CONFIG.new"
  printf "\nFROZEN_CACHE = False\nCACHE = '%s'\n" "$HD_WEB_DEPS/cache" >>"$EM_CONFIG.new"
  mv "$EM_CONFIG.new" "$EM_CONFIG"
}

# apt-get with a state of its own under the build folder: the machine's apt is left alone.
hd_web_apt() {
  local apt="$HD_WEB_DEPS/apt"
  mkdir -p "$apt/state/lists/partial" "$apt/cache/archives/partial" "$apt/parts"
  [ -f "$apt/sources.list" ] || cat >"$apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
  env -u http_proxy -u https_proxy -u HTTP_PROXY -u HTTPS_PROXY \
    apt-get -q -o Dir::State="$apt/state" -o Dir::Cache="$apt/cache" -o Dir::Etc::SourceList="$apt/sources.list" \
    -o Dir::Etc::SourceParts="$apt/parts" -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}

hd_web_fetch_sources() {
  local src="$HD_WEB_DEPS/src" p missing=()
  mkdir -p "$src"
  for p in "${HD_WEB_SOURCES[@]}"; do [ -f "$src/.$p.fetched" ] || missing+=("$p"); done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "== Debian source packages: ${missing[*]}"
  hd_web_apt update >/dev/null
  for p in "${missing[@]}"; do
    # The newest version first; a mirror without the security archive's gets the release's.
    (cd "$src" && { hd_web_apt source "$p" || hd_web_apt source "$p/bookworm"; } >"$src/.$p.log" 2>&1) || {
      tail -n 20 "$src/.$p.log" >&2
      echo "the source package $p could not be fetched (the log is $src/.$p.log)" >&2
      return 1
    }
    touch "$src/.$p.fetched"
  done
}

# The unpacked source folder of a package (its name followed by the upstream version).
hd_web_source_dir() {
  local d
  for d in "$HD_WEB_DEPS/src/$1"-[0-9]*/; do [ -d "$d" ] && { echo "${d%/}"; return 0; }; done
  echo "no unpacked source for $1 in $HD_WEB_DEPS/src" >&2
  return 1
}

# hd_web_cmake_dep NAME SOURCE_DIR [cmake -D options...]: configures, builds and installs one library.
hd_web_cmake_dep() {
  local name="$1" dir="$2"; shift 2
  local stamp="$HD_WEB_DEPS/.$name.built"
  [ -f "$stamp" ] && return 0
  echo "== $name (emscripten)"
  local build="$HD_WEB_DEPS/build/$name"
  rm -rf "$build"
  {
    emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$HD_WEB_PREFIX" \
      -DCMAKE_PREFIX_PATH="$HD_WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$HD_WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF \
      -DCMAKE_POLICY_DEFAULT_CMP0077=NEW -DCMAKE_C_COMPILER_LAUNCHER="$(command -v ccache || true)" "$@" &&
      cmake --build "$build" -j "${HD_WEB_JOBS:-3}" && cmake --install "$build"
  } >"$HD_WEB_DEPS/$name.log" 2>&1 || {
    tail -n 30 "$HD_WEB_DEPS/$name.log" >&2
    echo "building $name for the browser failed (the log is $HD_WEB_DEPS/$name.log)" >&2
    hd_web_explain_failure "$HD_WEB_DEPS/$name.log"
    return 1
  }
  touch "$stamp"
}

# SQLite's amalgamation as a static library with the header CMake's FindSQLite3 looks for.
hd_web_sqlite() {
  local stamp="$HD_WEB_DEPS/.sqlite3.built"
  [ -f "$stamp" ] && return 0
  echo "== sqlite3 (emscripten)"
  local dir out="$HD_WEB_DEPS/build/sqlite3"
  dir="$(hd_web_source_dir sqlite3)"
  mkdir -p "$out" "$HD_WEB_PREFIX/include" "$HD_WEB_PREFIX/lib"
  {
    # Debian's source is the plain tree; its configure makes the amalgamation.
    if [ ! -f "$out/sqlite3.c" ]; then
      (cd "$out" && "$dir/configure" --disable-tcl --disable-readline >/dev/null && make sqlite3.c sqlite3.h)
    fi
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$out/sqlite3.c" -o "$out/sqlite3.o" &&
      emar rcs "$HD_WEB_PREFIX/lib/libsqlite3.a" "$out/sqlite3.o" &&
      cp "$out/sqlite3.h" "$HD_WEB_PREFIX/include/"
  } >"$HD_WEB_DEPS/sqlite3.log" 2>&1 || {
    tail -n 30 "$HD_WEB_DEPS/sqlite3.log" >&2
    echo "building sqlite3 for the browser failed (the log is $HD_WEB_DEPS/sqlite3.log)" >&2
    return 1
  }
  touch "$stamp"
}

# zlib's own library sources (Debian's tree lacks what its CMake asks for of Windows).
hd_web_zlib() {
  local stamp="$HD_WEB_DEPS/.zlib.built"
  [ -f "$stamp" ] && return 0
  echo "== zlib (emscripten)"
  local dir out="$HD_WEB_DEPS/build/zlib" f objs=()
  dir="$(hd_web_source_dir zlib)"
  mkdir -p "$out" "$HD_WEB_PREFIX/include" "$HD_WEB_PREFIX/lib"
  (
    # zconf.h, or where an earlier run of zlib's CMake moved it
    for f in zconf.h zconf.h.included zconf.h.in; do [ -f "$dir/$f" ] && { cp "$dir/$f" "$out/zconf.h"; break; }; done
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
      emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -I"$out" -c "$dir/$f.c" -o "$out/$f.o" || exit 1
      objs+=("$out/$f.o")
    done
    rm -f "$HD_WEB_PREFIX/lib/libz.a"
    emar rcs "$HD_WEB_PREFIX/lib/libz.a" "${objs[@]}" && cp "$dir/zlib.h" "$out/zconf.h" "$HD_WEB_PREFIX/include/"
  ) >"$HD_WEB_DEPS/zlib.log" 2>&1 || {
    tail -n 30 "$HD_WEB_DEPS/zlib.log" >&2
    echo "building zlib for the browser failed (the log is $HD_WEB_DEPS/zlib.log)" >&2
    return 1
  }
  touch "$stamp"
}

# libogg and libvorbis from their library sources (libogg's CMake cannot size its types under
# emscripten); vorbisfile is what the game calls.
hd_web_ogg_vorbis() {
  local stamp="$HD_WEB_DEPS/.ogg_vorbis.built"
  [ -f "$stamp" ] && return 0
  echo "== libogg and libvorbis (emscripten)"
  local ogg vorbis out="$HD_WEB_DEPS/build/ogg_vorbis" inc="$HD_WEB_PREFIX/include" f
  ogg="$(hd_web_source_dir libogg)"
  vorbis="$(hd_web_source_dir libvorbis)"
  mkdir -p "$out" "$inc/ogg" "$inc/vorbis" "$HD_WEB_PREFIX/lib"
  (
    cp "$ogg"/include/ogg/ogg.h "$ogg"/include/ogg/os_types.h "$inc/ogg/" || exit 1
    printf '%s\n' '#ifndef __CONFIG_TYPES_H__' '#define __CONFIG_TYPES_H__' '#include <stdint.h>' \
      'typedef int16_t ogg_int16_t;' 'typedef uint16_t ogg_uint16_t;' 'typedef int32_t ogg_int32_t;' \
      'typedef uint32_t ogg_uint32_t;' 'typedef int64_t ogg_int64_t;' 'typedef uint64_t ogg_uint64_t;' '#endif' \
      >"$inc/ogg/config_types.h"
    cp "$vorbis"/include/vorbis/*.h "$inc/vorbis/" || exit 1
    for f in bitwise framing; do emcc -O2 -I"$inc" -c "$ogg/src/$f.c" -o "$out/ogg_$f.o" || exit 1; done
    for f in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry \
      res0 sharedbook smallft synthesis vorbisenc window; do
      emcc -O2 -I"$inc" -I"$vorbis/lib" -c "$vorbis/lib/$f.c" -o "$out/vorbis_$f.o" || exit 1
    done
    emcc -O2 -I"$inc" -I"$vorbis/lib" -c "$vorbis/lib/vorbisfile.c" -o "$out/vorbisfile.o" || exit 1
    rm -f "$HD_WEB_PREFIX/lib/libogg.a" "$HD_WEB_PREFIX/lib/libvorbis.a" "$HD_WEB_PREFIX/lib/libvorbisfile.a"
    emar rcs "$HD_WEB_PREFIX/lib/libogg.a" "$out"/ogg_*.o &&
      emar rcs "$HD_WEB_PREFIX/lib/libvorbis.a" "$out"/vorbis_*.o &&
      emar rcs "$HD_WEB_PREFIX/lib/libvorbisfile.a" "$out/vorbisfile.o"
  ) >"$HD_WEB_DEPS/ogg_vorbis.log" 2>&1 || {
    tail -n 30 "$HD_WEB_DEPS/ogg_vorbis.log" >&2
    echo "building libogg and libvorbis for the browser failed (the log is $HD_WEB_DEPS/ogg_vorbis.log)" >&2
    return 1
  }
  touch "$stamp"
}

# The header-only libraries are Debian's own headers, seen through links in the prefix.
hd_web_headers() {
  local inc="$HD_WEB_PREFIX/include" h
  mkdir -p "$inc"
  for h in fmt nlohmann glm CLI date tiny_gltf.h stb; do
    [ -e "$inc/$h" ] || ln -s "/usr/include/$h" "$inc/$h"
  done
}

hd_web_deps() {
  hd_web_config
  hd_web_fetch_sources
  hd_web_headers
  hd_web_sqlite
  hd_web_cmake_dep box2d "$(hd_web_source_dir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
  hd_web_cmake_dep bullet "$(hd_web_source_dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DBUILD_BULLET3=OFF
  hd_web_zlib
  hd_web_cmake_dep libpng "$(hd_web_source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$HD_WEB_PREFIX" -DZLIB_LIBRARY="$HD_WEB_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$HD_WEB_PREFIX/include"
  hd_web_ogg_vorbis
  # SDL2's own CMake for emscripten: WebGL, web audio, no threads.
  hd_web_cmake_dep sdl2 "$(hd_web_source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  # FreeType on the zlib above (its own copy would clash with it at the link).
  hd_web_cmake_dep freetype "$(hd_web_source_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$HD_WEB_PREFIX/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$HD_WEB_PREFIX/include" -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  hd_web_cmake_dep sdl2_ttf "$(hd_web_source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON -DSDL2TTF_BUILD_SHARED_LIBS=OFF
}
