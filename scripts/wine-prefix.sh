# Sourced by scripts/test-env.sh: a Wine prefix private to the test run, in its temporary folder, for the
# Windows build's tests. start_wine makes the prefix (Windows' fonts from fonts-wine, Wine drawing its own
# window frames since no window manager runs, "Courier New" resolved to Liberation Mono, no Mono or Gecko
# installer) and keeps its wineserver running, so that each test program starts in a fraction of a second;
# stop_wine ends that wineserver and every Wine process of the prefix.

start_wine() {
    export WINEPREFIX=$tmp/wine
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
    # Wine's helpers keep file descriptors open: they must not hold the caller's output.
    if ! wineboot -i >"$tmp/wine.log" 2>&1 </dev/null; then
        say "wineboot failed:"
        cat "$tmp/wine.log" >&2
        return 1
    fi
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >>"$tmp/wine.log" 2>&1 </dev/null
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Courier New' /t REG_SZ /d 'Liberation Mono' /f \
        >>"$tmp/wine.log" 2>&1 </dev/null
    wineserver -w
    wineserver -p >>"$tmp/wine.log" 2>&1 </dev/null
    # The first program of a prefix starts Wine's services, which inherit its output and outlive it: started
    # here, they hold the log rather than a test's output (ctest would wait for that pipe to close).
    wine reg query 'HKCU\Software\Wine' >>"$tmp/wine.log" 2>&1 </dev/null
    say "Wine prefix $WINEPREFIX"
}

stop_wine() {
    [[ -n ${WINEPREFIX:-} && -d $WINEPREFIX ]] || return 0
    wineserver -k >/dev/null 2>&1 </dev/null || true
    wineserver -w >/dev/null 2>&1 </dev/null || true
}
