#!/usr/bin/env bash
# jpeg-tools.sh - builds libjpeg-turbo's own djpeg and cjpeg for a Windows target from the cached source
# package, with the options scripts/setup uses for the library, into build/<target>/jpeg-tools/. The image
# files benchmark times them beside our JPEG reader and writer.
#   bench/jpeg-tools.sh [x86_64|i686]
set -euo pipefail
source "$(dirname "$0")/../scripts/lib/common.sh"
target=${1:-x86_64}
cpu=AMD64
[ "$target" = i686 ] && cpu=X86
src=$PL_CACHE/src/libjpeg-turbo
[ -d "$src" ] || pl_die "no libjpeg-turbo source in $src: run scripts/setup first"
work=$PL_ROOT/build/$target/jpeg-tools-build
out=$PL_ROOT/build/$target/jpeg-tools
pl_run_logged "$PL_ROOT/build/jpeg-tools-$target.log" cmake -S "$src" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PL_ROOT/cmake/toolchains/mingw-$target.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_PROCESSOR=$cpu -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON -DCMAKE_INSTALL_PREFIX="$work/install"
pl_run_logged "$PL_ROOT/build/jpeg-tools-$target.log" cmake --build "$work" -j "$PL_JOBS" --target djpeg-static cjpeg-static
mkdir -p "$out"
cp "$work/djpeg-static.exe" "$out/djpeg.exe"
cp "$work/cjpeg-static.exe" "$out/cjpeg.exe"
PL_STEP=bench pl_log "djpeg and cjpeg are in $out"
