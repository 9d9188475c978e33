# Sourced by scripts/test-env.sh: a Wine prefix private to the test run, in its temporary folder, for the
# Windows build's tests. start_wine makes the prefix (Windows' fonts from fonts-wine, Wine drawing its own
# window frames since no window manager runs, "Courier New" resolved to Liberation Mono, no Mono or Gecko
# installer) and keeps its wineserver running, so that each test program starts in a fraction of a second;
# stop_wine ends that wineserver and every Wine process of the prefix, and those of the 192 dpi prefix.
# start_wine returns 1 at the first step that fails, saying which (also where its caller has errexit off, as in
# an && or || list), with Wine's log.

# Runs one step of the set-up, its output into the log; on failure says so with the log and returns 1.
wine_step() {
    if ! "$@" >>"$tmp/wine.log" 2>&1 </dev/null; then
        say "the Wine prefix's set-up failed at: $*"
        cat "$tmp/wine.log" >&2
        return 1
    fi
}

start_wine() {
    export WINEPREFIX=$tmp/wine
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    # Wine's helpers keep file descriptors open: they must not hold the caller's output.
    : >"$tmp/wine.log"
    wine_step wineboot -i || return 1
    wine_step wineserver -w || return 1
    wine_step mkdir -p "$WINEPREFIX/drive_c/windows/Fonts" || return 1
    wine_step cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || return 1
    wine_step wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f || return 1
    wine_step wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /t REG_SZ \
        /d 'Liberation Mono' /f || return 1
    wine_step wineserver -w || return 1
    if [[ -z ${KELVO_WINE_NO_192:-} ]]; then make_wine_192 || return 1; fi
    wine_step wineserver -p || return 1
    # The first program of a prefix starts Wine's services, which inherit its output and outlive it: started
    # here, they hold the log rather than a test's output (ctest would wait for that pipe to close).
    wine_step wine reg query 'HKCU\Software\Wine' || return 1
    say "Wine prefix $WINEPREFIX"
}

# A second prefix at 192 dots per inch (200 %) for the high-density tests (KELVO_WINEPREFIX_192; none with
# KELVO_WINE_NO_192=1, as the benchmark asks): a copy of the first while no wineserver holds it, the dpi written
# into its registry. Wine reads the dpi when a prefix's wineserver starts, and the screen's size when its first
# program does: the tests start it on a display of their own and end it (wineserver -k) before that display.
make_wine_192() {
    export KELVO_WINEPREFIX_192=$tmp/wine192
    wine_step cp -a "$WINEPREFIX" "$KELVO_WINEPREFIX_192" || return 1
    wine_step env WINEPREFIX="$KELVO_WINEPREFIX_192" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d 192 /f || return 1
    wine_step env WINEPREFIX="$KELVO_WINEPREFIX_192" wineserver -w
}

stop_wine() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] || return 0
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w >/dev/null 2>&1 </dev/null || true
    if [[ -n ${KELVO_WINEPREFIX_192:-} && -d $KELVO_WINEPREFIX_192 ]]; then
        WINEPREFIX=$KELVO_WINEPREFIX_192 wineserver -k >/dev/null 2>&1 </dev/null || true
        WINEPREFIX=$KELVO_WINEPREFIX_192 wineserver -w >/dev/null 2>&1 </dev/null || true
    fi
}
