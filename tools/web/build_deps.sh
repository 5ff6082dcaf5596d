#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_ttf and SDL2_mixer for the web (Emscripten) from
# Debian's source packages and installs them as static libraries into build/web-prefix/, with
# the JSON library's headers beside them. Idempotent: a prefix that already holds every product
# is reused as it is.
#
# Usage: tools/web/build_deps.sh
# Env:   WEB_BUILD_DIR  folder for sources and prefix (default: <repo>/build)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
build_dir=${WEB_BUILD_DIR:-$root/build}
src_dir=$build_dir/web-src
prefix=$build_dir/web-prefix
log_dir=$src_dir/logs

# Debian's node does not search Debian's node modules; emcc needs them for optimised links.
export NODE_PATH=/usr/share/nodejs

# What the prefix must hold, relative to it.
products=(lib/libSDL2.a lib/libfreetype.a lib/libSDL2_image.a lib/libSDL2_ttf.a lib/libSDL2_mixer.a
          include/nlohmann/json.hpp)
source_packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer nlohmann-json3)
tool_packages=(emscripten cmake ninja-build dpkg-dev xz-utils)
debian_sources=/etc/apt/sources.list.d/debian.sources
derived_sources=/etc/apt/sources.list.d/debian-src.sources

step() { printf 'web-deps: %s\n' "$*"; }
fail() {
  printf 'web-deps: error: %s\n' "$*" >&2
  exit 1
}
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command with its output in a log file; on failure shows the log's tail.
logged() {
  local name=$1
  shift
  if ! "$@" >"$log_dir/$name.log" 2>&1; then
    tail -n 30 "$log_dir/$name.log" >&2
    fail "$name failed (full log: $log_dir/$name.log)"
  fi
}

prefix_complete() {
  local product
  for product in "${products[@]}"; do
    [ -f "$prefix/$product" ] || return 1
  done
}

install_tools() {
  ensure_packages "${tool_packages[@]}"
  step "tools: ${tool_packages[*]} installed"
}

# Source packages come from the same archive as the binaries: the deb-src list repeats the
# machine's own stanzas with another type, so no host is named here.
enable_source_packages() {
  [ -f "$debian_sources" ] || fail "$debian_sources not found: cannot derive a deb-src list"
  local wanted
  wanted=$(sed -e 's/^Types:.*$/Types: deb-src/' "$debian_sources")
  if [ -f "$derived_sources" ] && [ "$(cat "$derived_sources")" = "$wanted" ]; then
    step "deb-src list: $derived_sources already present"
    return
  fi
  step "deb-src list: writing $derived_sources and updating the package index"
  printf '%s\n' "$wanted" | as_root tee "$derived_sources" >/dev/null
  as_root apt-get update >/dev/null
}

# Prints the unpacked source folder of a source package, empty when there is none yet.
source_folder() {
  find "$src_dir" -mindepth 1 -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -n 1
}

fetch_sources() {
  local missing=() pkg
  for pkg in "${source_packages[@]}"; do
    [ -n "$(source_folder "$pkg")" ] || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "sources: already in $src_dir"
    return
  fi
  step "sources: apt-get source ${missing[*]}"
  (cd "$src_dir" && logged apt-source apt-get source "${missing[@]}")
}

# build_library NAME SOURCE_PACKAGE PRODUCT [CMAKE OPTIONS...]   (PRODUCT: relative to the prefix)
build_library() {
  local name=$1 pkg=$2 product=$3
  shift 3
  if [ -f "$prefix/$product" ]; then
    step "$name: already in the prefix"
    return
  fi
  local src
  src=$(source_folder "$pkg")
  [ -n "$src" ] || fail "no unpacked source for $pkg in $src_dir"
  local work=$src_dir/build-$pkg
  local started=$SECONDS
  rm -rf "$work"
  logged "$name-configure" emcmake cmake -S "$src" -B "$work" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "$@"
  logged "$name-build" cmake --build "$work"
  logged "$name-install" cmake --install "$work"
  [ -f "$prefix/$product" ] || fail "$name built but $prefix/$product is missing"
  step "$name: built and installed in $((SECONDS - started)) s"
}

# The formats the game ships must be compiled in, not merely linkable.
check_formats() {
  local nm
  nm=$(command -v llvm-nm-14 || command -v llvm-nm || true)
  if [ -z "$nm" ]; then
    step "formats: no llvm-nm to check with, skipped"
    return
  fi
  local symbols
  symbols=$("$nm" "$prefix/lib/libSDL2_image.a" "$prefix/lib/libSDL2_mixer.a" 2>/dev/null || true)
  # A defined symbol (any type but U) of each decoder.
  local sym
  for sym in nsvgDelete stb_vorbis_open_memory Mix_MusicInterface_OGG Mix_MusicInterface_WAV; do
    grep -Eq "^[0-9a-f]+ [A-Za-z] $sym\$" <<<"$symbols" \
      || fail "formats: $sym missing (SVG in SDL2_image, OGG/WAV in SDL2_mixer)"
  done
  step "formats: SVG in SDL2_image, OGG and WAV in SDL2_mixer"
}

main() {
  local started=$SECONDS
  install_tools
  if prefix_complete; then
    step "prefix: $prefix already holds ${products[*]}; nothing to do"
    return
  fi
  mkdir -p "$src_dir" "$log_dir" "$prefix"
  enable_source_packages
  fetch_sources

  build_library SDL2 libsdl2 lib/libSDL2.a \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_library freetype freetype lib/libfreetype.a \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  build_library SDL2_image libsdl2-image lib/libSDL2_image.a \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON
  build_library SDL2_ttf libsdl2-ttf lib/libSDL2_ttf.a \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  build_library SDL2_mixer libsdl2-mixer lib/libSDL2_mixer.a \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  # Header only: the install puts the headers and the package files into the prefix.
  build_library nlohmann-json nlohmann-json3 include/nlohmann/json.hpp \
    -DJSON_BuildTests=OFF -DJSON_Install=ON

  check_formats
  prefix_complete || fail "prefix incomplete after building"
  step "done in $((SECONDS - started)) s: $prefix"
}

main "$@"
