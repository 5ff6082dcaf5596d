#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_ttf and SDL2_mixer for the web (Emscripten) from
# Debian's source packages and installs them as static libraries into build/web-prefix/, with
# the JSON library's headers beside them. Idempotent: a library already in the prefix, built
# with the options it has here (recorded beside it in lib/options/), is reused as it is.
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

# The libraries, in build order: name, source package, product (relative to the prefix), build
# ("small": for size, "fast": for speed, "kept": for speed, as the first prefixes built it,
# which recorded no options), and the CMake options, which must hold no spaces.
libraries=(
  # SDL2 takes minutes to configure; it stays as the first prefixes built it.
  "SDL2 libsdl2 lib/libSDL2.a kept
   -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  # Only the modules a TrueType font needs are registered (tools/web/freetype_modules.h).
  "freetype freetype lib/libfreetype.a small
   -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON
   -DFT_DISABLE_BROTLI=ON -DWEB_FREETYPE_MODULES=$(sha256sum <"$root/tools/web/freetype_modules.h" | cut -c1-16)"
  # The game's pictures are SVG and PNG; no other decoder is linked. It rasterises every
  # picture when a scene first draws it, so it is built for speed.
  "SDL2_image libsdl2-image lib/libSDL2_image.a fast
   -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON
   -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_TIF=OFF
   -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=OFF
   -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF
   -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF
   -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF"
  "SDL2_ttf libsdl2-ttf lib/libSDL2_ttf.a small
   -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
   -DFREETYPE_LIBRARY=\$prefix/lib/libfreetype.a -DFREETYPE_INCLUDE_DIRS=\$prefix/include/freetype2"
  "SDL2_mixer libsdl2-mixer lib/libSDL2_mixer.a small
   -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF
   -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF
   -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF
   -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
  # Header only: the install puts the headers and the package files into the prefix.
  "nlohmann-json nlohmann-json3 include/nlohmann/json.hpp kept
   -DJSON_BuildTests=OFF -DJSON_Install=ON"
)
small_flags=(-DCMAKE_C_FLAGS_RELEASE=-Oz\ -DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-Oz\ -DNDEBUG)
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

# The fields of a table entry: name pkg product size option...
entry_fields() {
  local entry=${1//$'\n'/ }
  eval "set -- $entry"
  printf '%s\n' "$@"
}

# The options a library is built with, as recorded beside it.
options_of() {
  local size=$1
  shift
  [ "$size" = small ] && printf '%s\n' "${small_flags[@]}"
  printf '%s\n' "$@"
}

# The options as recorded: the prefix's own path as "$prefix", so a copied prefix still matches.
recorded_options() {
  options_of "$@" | sed "s|$prefix|\$prefix|g"
}

# Whether the library is in the prefix, built with these options.
library_current() {
  local name=$1 product=$2 size=$3
  shift 3
  [ -f "$prefix/$product" ] || return 1
  local record=$prefix/lib/options/$name
  if [ ! -f "$record" ]; then
    # A first prefix recorded nothing; a kept library is as it built it.
    [ "$size" = kept ] || return 1
    mkdir -p "$prefix/lib/options"
    recorded_options "$size" "$@" >"$record"
  fi
  [ "$(cat "$record")" = "$(recorded_options "$size" "$@")" ]
}

prefix_complete() {
  local entry
  for entry in "${libraries[@]}"; do
    mapfile -t fields < <(entry_fields "$entry")
    library_current "${fields[0]}" "${fields[2]}" "${fields[3]}" "${fields[@]:4}" || return 1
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
  local missing=() entry pkg
  for entry in "${libraries[@]}"; do
    pkg=$(entry_fields "$entry" | sed -n 2p)
    [ -n "$(source_folder "$pkg")" ] || missing+=("$pkg")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "sources: already in $src_dir"
    return
  fi
  step "sources: apt-get source ${missing[*]}"
  (cd "$src_dir" && logged apt-source apt-get source "${missing[@]}")
}

# build_library NAME SOURCE_PACKAGE PRODUCT SIZE [CMAKE OPTIONS...]   (PRODUCT: relative to the prefix)
build_library() {
  local name=$1 pkg=$2 product=$3 size=$4
  shift 4
  if library_current "$name" "$product" "$size" "$@"; then
    step "$name: already in the prefix"
    return
  fi
  local src
  src=$(source_folder "$pkg")
  [ -n "$src" ] || fail "no unpacked source for $pkg in $src_dir"
  local work=$src_dir/build-$pkg
  local started=$SECONDS
  rm -rf "$work"
  local options
  mapfile -t options < <(options_of "$size" "$@")
  logged "$name-configure" emcmake cmake -S "$src" -B "$work" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "${options[@]}"
  logged "$name-build" cmake --build "$work"
  logged "$name-install" cmake --install "$work"
  [ -f "$prefix/$product" ] || fail "$name built but $prefix/$product is missing"
  mkdir -p "$prefix/lib/options"
  recorded_options "$size" "$@" >"$prefix/lib/options/$name"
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
    step "prefix: $prefix already holds every library as built here; nothing to do"
    return
  fi
  mkdir -p "$src_dir" "$log_dir" "$prefix"
  enable_source_packages
  fetch_sources

  # Only the FreeType modules a TrueType font needs are registered (and so linked).
  cp "$root/tools/web/freetype_modules.h" "$(source_folder freetype)/include/freetype/config/ftmodule.h"
  local entry
  for entry in "${libraries[@]}"; do
    mapfile -t fields < <(entry_fields "$entry")
    build_library "${fields[@]}"
  done

  check_formats
  prefix_complete || fail "prefix incomplete after building"
  step "done in $((SECONDS - started)) s: $prefix"
}

main "$@"
