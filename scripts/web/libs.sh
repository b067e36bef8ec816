#!/usr/bin/env bash
# Cross-builds the libraries the game links, from Debian's source packages of the versions the
# desktop build uses, with emscripten, into a prefix kept by version: a second run with the same
# versions builds nothing. Prints the prefix on its last line.
# Usage: libs.sh [CACHE_DIR] (default: build-web-libs at the top of the tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cache="${1:-$root/build-web-libs}"
export NODE_PATH=/usr/share/nodejs # emcc's optimizer needs Debian's acorn module
jobs="${CINNABAR_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Source package, and the installed package whose version the desktop links.
sources=(
  "libsdl2 libsdl2-dev" "zlib zlib1g-dev" "libpng1.6 libpng-dev" "libsdl2-image libsdl2-image-dev"
  "freetype libfreetype-dev" "harfbuzz libharfbuzz-dev" "libsdl2-ttf libsdl2-ttf-dev"
  "mpg123 libmpg123-dev" "libsdl2-mixer libsdl2-mixer-dev" "pugixml libpugixml-dev"
  "nlohmann-json3 nlohmann-json3-dev"
)

# Debian's source packages come through a deb-src twin of the machine's own Debian entry.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/cinnabar-deb-src.sources wanted own
  own="$(grep -l -E '^URIs:.*debian' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v cinnabar-deb-src | head -1 || true)"
  if [ -n "$own" ]; then
    wanted="$(sed -e 's/^Types:.*/Types: deb-src/' "$own")"
  else
    list=/etc/apt/sources.list.d/cinnabar-deb-src.list
    wanted="$(grep -E '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /')"
  fi
  if [ "$(cat "$list" 2>/dev/null)" != "$wanted" ]; then
    echo "$wanted" >"$list"
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
  fi
}
upstream() { local v="${1#*:}"; echo "${v%-*}"; }
# The source of the installed version, or, when the archive has moved on (a security update not
# installed yet), its newest source of the same upstream version.
source_version() {
  local src="$1" installed="$2" best="" v
  for v in $(apt-cache showsrc "$src" 2>/dev/null | sed -n 's/^Version: //p'); do
    [ "$v" = "$installed" ] && { echo "$v"; return; }
    if [ "$(upstream "$v")" = "$(upstream "$installed")" ] &&
       { [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; }; then best="$v"; fi
  done
  [ -n "$best" ] || { echo "libs.sh: no source package $src of version $installed" >&2; return 1; }
  echo "$best"
}

ensure_deb_src
declare -A version
key_text="$(emcc --version | sed -n 1p)"$'\n'"$(sha256sum "$0" | cut -d' ' -f1)"
for entry in "${sources[@]}"; do
  read -r src installed <<<"$entry"
  version[$src]="$(source_version "$src" "$(dpkg-query -W -f '${source:Version}' "$installed")")"
  key_text+=$'\n'"$src=${version[$src]}"
done
key="$(sha256sum <<<"$key_text" | cut -c1-16)"
prefix="$cache/$key/prefix"
if [ -f "$cache/$key/done" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/$key/work"
# One set of versions is kept: a new set replaces the old.
mkdir -p "$cache"
find "$cache" -mindepth 1 -maxdepth 1 ! -name "$key" -exec rm -rf {} +
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
echo "$key_text" >"$cache/$key/versions"
# apt-get source checks the files against the .dsc and unpacks them; when the archive lacks only
# an upstream signature (.asc) it stops, so the same check runs here and the rest is unpacked.
fetch() {
  local src="$1" v="$2" log="$work/fetch-$1.log" dsc
  (cd "$work/src" && apt-get source --download-only -qq "$src=$v") >"$log" 2>&1 || true
  dsc="$work/src/${src}_${v#*:}.dsc"
  [ -f "$dsc" ] || { cat "$log" >&2; return 1; }
  (cd "$work/src" &&
    sed -n '/^Checksums-Sha256:/,/^[^ ]/{/^ /p}' "$dsc" | while read -r sum _ file; do
      case "$file" in *.asc) [ -f "$file" ] || continue ;; esac
      echo "$sum  $file"
    done | sha256sum --quiet -c - &&
    dpkg-source --no-check -x "$(basename "$dsc")" >>"$log" 2>&1) || { cat "$log" >&2; return 1; }
}
for entry in "${sources[@]}"; do
  read -r src _ <<<"$entry"
  fetch "$src" "${version[$src]}"
done
src_dir() { echo "$work/src/$1-$(upstream "${version[$1]}")"; }

# One CMake library: NAME SOURCE_SUBDIR [cmake options...]; its log stays in the work folder.
cmake_lib() {
  local name="$1" dir="$2"; shift 2
  local log="$work/$name.log"
  if ! { emcmake cmake -S "$dir" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
           -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$work/build-$name" --parallel "$jobs" &&
         cmake --install "$work/build-$name"; } >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "libs.sh: $name failed to build (log: $log)" >&2
    return 1
  fi
  echo "built $name"
}

# Configure checks are most of the time and run on one core: independent chains go side by side.
run_all() {
  local pids=() failed=0
  for step in "$@"; do "$step" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}
sdl2() { cmake_lib sdl2 "$(src_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }
# zlib's CMake file wants a Windows resource that Debian's source leaves out; its configure is quick.
zlib() {
  local dir
  dir="$(src_dir zlib)"
  (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) \
    >"$work/zlib.log" 2>&1 || { tail -40 "$work/zlib.log" >&2; echo "libs.sh: zlib failed" >&2; return 1; }
  echo "built zlib"
}
png() {
  cmake_lib png "$(src_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"
}
# freetype reads gzip-packed fonts through the zlib above (without it, it compiles a zlib copy of
# its own, whose symbols clash with the real one at link time).
text_chain() {
  cmake_lib freetype "$(src_dir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix" &&
    cmake_lib harfbuzz "$(src_dir harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
}
zlib_users() { zlib && run_all png text_chain; }
# Its CMake port calls check_type_size without including the module that defines it, and the
# check misreads wasm objects: the sizes are given.
mpg123() {
  echo 'include(CheckTypeSize)' >"$work/check-type-size.cmake"
  cmake_lib mpg123 "$(src_dir mpg123)/ports/cmake" -DCMAKE_PROJECT_INCLUDE="$work/check-type-size.cmake" \
    -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DNETWORK=OFF \
    -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8
}
pugixml() { cmake_lib pugixml "$(src_dir pugixml)" -DPUGIXML_BUILD_TESTS=OFF; }
json() {
  cmake_lib json "$(src_dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

sdl_image() {
  cmake_lib sdl2_image "$(src_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
}
sdl_ttf() {
  cmake_lib sdl2_ttf "$(src_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
}
sdl_mixer() {
  cmake_lib sdl2_mixer "$(src_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=ON -DSDL2MIXER_MP3_DRMP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}
start=$SECONDS
run_all sdl2 zlib_users mpg123 pugixml json
run_all sdl_image sdl_ttf sdl_mixer
rm -rf "$work"
touch "$cache/$key/done"
echo "libraries built in $((SECONDS - start)) s" >&2
echo "$prefix"
