# common.sh - shared settings of the project's scripts: paths, targets, logging and the Wine environment.
# Sourced by scripts/setup, scripts/test and scripts/run; never run on its own.

PL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
PL_CACHE=${PELLUCINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pellucine}
PL_TARGETS=(x86_64 i686)
PL_JOBS=${PELLUCINE_JOBS:-$(nproc)}
# ccache hits across checkouts of the same sources (worktrees, CI clones).
export CCACHE_BASEDIR=$PL_ROOT

pl_log() { printf '\033[1m[%s]\033[0m %s\n' "${PL_STEP:-pellucine}" "$*" >&2; }
pl_die() {
    printf '\033[1;31m[%s] FAILED:\033[0m %s\n' "${PL_STEP:-pellucine}" "$*" >&2
    exit 1
}

# Runs a command quietly, keeping its output in a log; on failure shows the log's tail and stops.
pl_run_logged() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        pl_die "'$*' failed (full log: $log)"
    fi
}

pl_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Builds one configured preset, showing the errors when it fails; a Windows build is then installed afresh into
# its runnable folder dist/<target>/ (nothing of an older install stays).
pl_build_target() {
    local preset=$1
    if ! cmake --build --preset "$preset" -j "$PL_JOBS" >"$PL_ROOT/build/build-$preset.log" 2>&1; then
        grep -E 'error|Error' "$PL_ROOT/build/build-$preset.log" | head -n 30 >&2
        PL_STEP=build pl_die "$preset: the build failed (log: build/build-$preset.log)"
    fi
    [ "$preset" = native ] && return 0
    rm -rf "$PL_ROOT/dist/$preset"
    pl_run_logged "$PL_ROOT/build/install-$preset.log" cmake --install "$PL_ROOT/build/$preset"
}

# ---- Wine -------------------------------------------------------------------------------------
# wine64 and wineserver: PELLUCINE_WINE and PELLUCINE_WINESERVER when set, else the first on the PATH, else in
# /usr/lib/wine (where Debian's wine64 package installs them when its "wine" package is not installed).
# Looked up when first needed: scripts/setup installs Wine after sourcing this file.
#
# Programs run through PL_WINE_RUN, which starts Wine with the address space laid out the same on every start.
# Linux places the program break of a 64-bit program anywhere in the 1 GB above it, and the wine64 loader lies at
# 0x7d000000: about one start in 2,000 found its heap over 0x7ffe0000, where Wine must map Windows' shared user
# data page, and Wine gave up before the program ran, with exit code 1 ("failed to map the shared user data" on
# its error channel). Without that randomization the heap starts right after the loader, far below the page.
# Every Wine process the session starts (Wine's services, a test's child programs) inherits the setting. Where
# the machine does not allow it, Wine runs as it is and the session says so (pl_wine_start).
PL_WINE=
PL_WINESERVER=
PL_WINE_RUN=()
pl_find_wine() {
    [ -n "$PL_WINE" ] && return 0
    PL_WINE=${PELLUCINE_WINE:-$(PATH=$PATH:/usr/lib/wine command -v wine64)} ||
        pl_die "wine64 not found (install Wine, or name it in PELLUCINE_WINE)"
    PL_WINESERVER=${PELLUCINE_WINESERVER:-$(PATH=$PATH:/usr/lib/wine command -v wineserver)} ||
        pl_die "wineserver not found (install Wine, or name it in PELLUCINE_WINESERVER)"
    PL_WINE_RUN=("$PL_WINE")
    if setarch "$(uname -m)" --addr-no-randomize true 2>/dev/null; then
        PL_WINE_RUN=(setarch "$(uname -m)" --addr-no-randomize "$PL_WINE")
    fi
}

# One prefix per checkout, under build/, so tests never touch the user's own ~/.wine.
export WINEPREFIX=${PELLUCINE_WINEPREFIX:-$PL_ROOT/build/wine}
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;${WINEDLLOVERRIDES:-}"
# Wine's debug output off, but for its errors in loading a program's modules and laying out its memory: a program
# that Wine cannot start then says why on its error output.
export WINEDEBUG=${PELLUCINE_WINEDEBUG:--all,err+module,err+virtual}

# Creates the Wine prefix once: fonts named by the program mapped to Liberation fonts, Wine's own Marlett
# (caption buttons) in the prefix where Wine does not find it by itself, no window-manager frames around our
# own skinned frames, and no crash dialog: a program that crashes ends at once with its exception code and Wine's
# account of the crash on its outputs, instead of waiting on the shared screen for a click that never comes.
pl_wine_prefix() {
    pl_find_wine
    local stamp=$WINEPREFIX/.pellucine-prefix-v3
    [ -f "$stamp" ] && return 0
    PL_STEP=wine pl_log "creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    DISPLAY= pl_run_logged "$PL_ROOT/build/wineboot.log" "${PL_WINE_RUN[@]}" wineboot -i
    local reg=$WINEPREFIX/pellucine.reg
    cat >"$reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Courier New"="Liberation Mono"
"Times New Roman"="Liberation Serif"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
    DISPLAY= pl_run_logged "$PL_ROOT/build/wineboot.log" "${PL_WINE_RUN[@]}" regedit /S "$reg"
    local marlett=/usr/share/wine/fonts/marlett.ttf
    if [ -f "$marlett" ]; then cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"; fi
    "$PL_WINESERVER" -w
    touch "$stamp"
}

# Starts a persistent wineserver and Wine's own services once, before any test, so that parallel test
# processes start in a fraction of a second and never race each other through Wine's start-up. A start that
# fails stops here with Wine's own words, before any test runs.
pl_wine_start() {
    pl_find_wine
    [ "${#PL_WINE_RUN[@]}" -gt 1 ] ||
        PL_STEP=wine pl_log "this machine does not let Wine start without address randomization: about one start" \
            "in 2,000 may fail (exit code 1, \"failed to map the shared user data\")"
    "$PL_WINESERVER" -p
    pl_run_logged "$PL_ROOT/build/wine-start.log" "${PL_WINE_RUN[@]}" wineboot
}

# ---- Virtual display ------------------------------------------------------------------------------
# Starts an Xvfb on a display number it picks itself (never one already taken) and exports DISPLAY.
pl_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    PL_XVFB_PID=$!
    local num
    if ! read -r -t 15 num <"$fifo"; then
        rm -f "$fifo"
        pl_die "Xvfb did not start"
    fi
    rm -f "$fifo"
    export DISPLAY=":$num"
}

pl_stop_xvfb() {
    [ -n "${PL_XVFB_PID:-}" ] && kill "$PL_XVFB_PID" 2>/dev/null
    PL_XVFB_PID=
}

# ---- A scripted session: the virtual display and Wine -----------------------------------------------
# Starts both for the rest of the script and stops them when it exits. The clean-up is armed before anything
# starts, so that a start that fails half-way leaves no Xvfb or wineserver behind.
pl_start_session() {
    trap pl_stop_session EXIT
    pl_start_xvfb
    pl_wine_start
}

pl_stop_session() {
    if [ -n "$PL_WINESERVER" ]; then "$PL_WINESERVER" -k 2>/dev/null || true; fi
    pl_stop_xvfb
}
