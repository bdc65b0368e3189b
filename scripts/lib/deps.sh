# deps.sh - builds the Windows dependencies (libjpeg-turbo, libpng, libtiff, giflib, googletest) from
# Debian's bookworm source packages, for one MinGW-w64 target, into a cache outside the repository.
# Sourced by scripts/setup after common.sh.

# The source packages. Not pinned: the first setup on a machine takes the versions bookworm main serves that
# day (with its point-release updates) and keeps them in the cache, so later setups build the same sources;
# the exact versions (the .dsc names) are part of the cache key. A cleared cache may fetch newer versions.
PL_DEP_PACKAGES=(libjpeg-turbo libpng1.6 tiff giflib googletest)
PL_DEPS_SUITE=bookworm
PL_DEPS_REVISION=3

# The Debian mirror this machine's apt already uses for the suite: the first URI of a "deb" source of that
# suite, from the one-line lists (sources.list, sources.list.d/*.list) or the deb822 files
# (sources.list.d/*.sources). PELLUCINE_DEBIAN_MIRROR overrides it.
pl_deps_mirror() {
    if [ -n "${PELLUCINE_DEBIAN_MIRROR:-}" ]; then
        echo "$PELLUCINE_DEBIAN_MIRROR"
        return 0
    fi
    local lists=() stanzas=() f uri
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do [ -f "$f" ] && lists+=("$f"); done
    for f in /etc/apt/sources.list.d/*.sources; do [ -f "$f" ] && stanzas+=("$f"); done
    uri=$({
        [ ${#lists[@]} -eq 0 ] || awk -v suite="$PL_DEPS_SUITE" '
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }  # skip [options]
                if ($(i + 1) == suite) print $i
            }' "${lists[@]}"
        [ ${#stanzas[@]} -eq 0 ] || awk -v suite="$PL_DEPS_SUITE" '
            BEGIN { RS = ""; FS = "\n" }  # one stanza per record, one field per line
            {
                delete f; name = ""
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    if ($i ~ /^[ \t]/) { f[name] = f[name] " " $i; continue }  # a value continued
                    name = tolower(substr($i, 1, index($i, ":") - 1)); f[name] = substr($i, index($i, ":") + 1)
                }
                if (tolower(f["enabled"]) ~ /no/) next
                if ((" " f["types"] " ") ~ /[ \t]deb[ \t]/ && (" " f["suites"] " ") ~ ("[ \t]" suite "[ \t]")) {
                    split(f["uris"], u, " "); print u[1]
                }
            }' "${stanzas[@]}"
    } | awk '!found && NF && $0 !~ /^cdrom:/ { print; found = 1 }')
    [ -n "$uri" ] || pl_die "no apt source for $PL_DEPS_SUITE in /etc/apt (or set PELLUCINE_DEBIAN_MIRROR)"
    echo "${uri%/}"
}

pl_deps_apt() {
    local apt=$PL_CACHE/apt mirror
    mirror=$(pl_deps_mirror)
    mkdir -p "$apt/lists/partial"
    echo "deb-src $mirror $PL_DEPS_SUITE main" >"$apt/sources.list"
    PL_APT_OPTS=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o "Dir::State::Lists=$apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
}

# Fetches and unpacks the source packages once; prints nothing, sets PL_SRC_DIR.
pl_deps_fetch() {
    PL_SRC_DIR=$PL_CACHE/src
    if [ -f "$PL_SRC_DIR/.complete" ]; then return 0; fi
    PL_STEP=deps pl_log "fetching the source packages: ${PL_DEP_PACKAGES[*]}"
    pl_deps_apt
    rm -rf "$PL_SRC_DIR"
    mkdir -p "$PL_SRC_DIR"
    pl_run_logged "$PL_CACHE/apt-update.log" apt-get "${PL_APT_OPTS[@]}" update
    local pkgs=()
    for p in "${PL_DEP_PACKAGES[@]}"; do pkgs+=("$p/$PL_DEPS_SUITE"); done
    (cd "$PL_SRC_DIR" && pl_run_logged "$PL_CACHE/apt-source.log" \
        apt-get "${PL_APT_OPTS[@]}" source --download-only "${pkgs[@]}")
    for dsc in "$PL_SRC_DIR"/*.dsc; do
        local name
        name=$(basename "$dsc" .dsc)
        name=${name%%_*}
        (cd "$PL_SRC_DIR" && pl_run_logged "$PL_CACHE/dpkg-source-$name.log" \
            dpkg-source --no-check -x "$dsc" "$name")
    done
    touch "$PL_SRC_DIR/.complete"
}

# The cache key: the exact source versions, the revision of the build steps below and the compiler version.
pl_deps_key() {
    local target=$1
    {
        for dsc in "$PL_SRC_DIR"/*.dsc; do basename "$dsc"; done
        echo "revision $PL_DEPS_REVISION"
        "$target-w64-mingw32-gcc-posix" --version | head -n 1
    } | sha256sum | cut -c1-12
}

pl_deps_cmake() {
    local target=$1 name=$2 src=$3
    shift 3
    local bld=$PL_DEPS_WORK/$name
    rm -rf "$bld"
    pl_run_logged "$PL_DEPS_WORK/$name-configure.log" cmake -S "$src" -B "$bld" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PL_ROOT/cmake/toolchains/mingw-$target.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PL_DEPS_OUT" \
        -DCMAKE_PREFIX_PATH="$PL_DEPS_OUT" -DBUILD_SHARED_LIBS=OFF "$@"
    pl_run_logged "$PL_DEPS_WORK/$name-build.log" cmake --build "$bld" -j "$PL_JOBS"
    pl_run_logged "$PL_DEPS_WORK/$name-install.log" cmake --install "$bld"
}

# Builds every dependency for one target (x86_64 or i686) unless the cache already holds it; links
# build/deps/<target> to the result for the CMake presets.
pl_build_deps() {
    local target=$1
    local triple=$target-w64-mingw32
    pl_deps_fetch
    local key
    key=$(pl_deps_key "$target")
    PL_DEPS_OUT=$PL_CACHE/deps/$target-$key
    mkdir -p "$PL_ROOT/build/deps"
    if [ -f "$PL_DEPS_OUT/.complete" ]; then
        PL_STEP=deps pl_log "$target: dependencies cached in $PL_DEPS_OUT"
    else
        PL_STEP=deps pl_log "$target: building dependencies into $PL_DEPS_OUT"
        PL_DEPS_WORK=$PL_CACHE/work/$target
        rm -rf "$PL_DEPS_OUT" "$PL_DEPS_WORK"
        mkdir -p "$PL_DEPS_OUT/lib" "$PL_DEPS_OUT/include" "$PL_DEPS_WORK"
        local cpu=AMD64
        [ "$target" = i686 ] && cpu=X86

        # zlib comes from Debian's libz-mingw-w64-dev; copied so that every library links the same one.
        cp "/usr/$triple/include/zlib.h" "/usr/$triple/include/zconf.h" "$PL_DEPS_OUT/include/"
        cp "/usr/$triple/lib/libz.a" "$PL_DEPS_OUT/lib/"
        local zlib=(-DZLIB_INCLUDE_DIR="$PL_DEPS_OUT/include" -DZLIB_LIBRARY="$PL_DEPS_OUT/lib/libz.a")

        # libjpeg-turbo with the IJG 6b interface (JPEG_LIB_VERSION 62) and its SIMD code.
        pl_deps_cmake "$target" libjpeg-turbo "$PL_SRC_DIR/libjpeg-turbo" -DCMAKE_SYSTEM_PROCESSOR=$cpu \
            -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF -DWITH_TURBOJPEG=OFF \
            -DWITH_SIMD=ON -DREQUIRE_SIMD=ON
        pl_deps_cmake "$target" libpng "$PL_SRC_DIR/libpng1.6" "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
            -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
        pl_deps_cmake "$target" tiff "$PL_SRC_DIR/tiff" "${zlib[@]}" \
            -DJPEG_INCLUDE_DIR="$PL_DEPS_OUT/include" -DJPEG_LIBRARY="$PL_DEPS_OUT/lib/libjpeg.a" \
            -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dcxx=OFF \
            -Dzlib=ON -Djpeg=ON -Dlzw=ON -Dpackbits=ON -Dold-jpeg=ON -Djbig=OFF -Dlerc=OFF -Dlzma=OFF \
            -Dzstd=OFF -Dwebp=OFF -Dlibdeflate=OFF -Dpixarlog=ON
        pl_deps_cmake "$target" googletest "$PL_SRC_DIR/googletest" -Dgtest_force_shared_crt=ON \
            -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

        # giflib builds its static library with its own Makefile.
        local gif=$PL_DEPS_WORK/giflib
        rm -rf "$gif"
        cp -a "$PL_SRC_DIR/giflib" "$gif"
        pl_run_logged "$PL_DEPS_WORK/giflib-build.log" make -C "$gif" -j "$PL_JOBS" libgif.a \
            CC="$triple-gcc-posix" AR="$triple-ar" CFLAGS="-O2 -Wall"
        cp "$gif/libgif.a" "$PL_DEPS_OUT/lib/"
        cp "$gif/gif_lib.h" "$PL_DEPS_OUT/include/"

        echo "$key" >"$PL_DEPS_OUT/.complete"
        rm -rf "$PL_DEPS_WORK"
    fi
    ln -sfn "$PL_DEPS_OUT" "$PL_ROOT/build/deps/$target"
}
