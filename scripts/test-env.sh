#!/usr/bin/env bash
# Runs one command inside a private test environment and returns its exit status:
#   - an Xvfb display, 1280x1024x24 (KELVO_XVFB_SIZE=WxH asks for another size), on a free display number
#     (DISPLAY);
#   - a CUPS scheduler of its own (CUPS_SERVER, a socket in a temporary folder) whose default queue PDF is a
#     cups-pdf printer; the machine's own printers and default printer are neither seen nor touched, and where
#     the PDFs have to land in the machine's cups-pdf folder, the ones this run printed are removed at the end;
#   - a private XDG_RUNTIME_DIR;
#   - a headless Wayland compositor (sway, tests/wayland/compositor.py) with a keyboard and a pointer in its
#     seat; its sockets are exported under names of the tests' own (KELVO_WAYLAND_DISPLAY, KELVO_SWAYSOCK, ...),
#     never as WAYLAND_DISPLAY, so only what the Wayland harness starts goes there (Qt would pick Wayland for
#     anything that sees WAYLAND_DISPLAY);
#   - with KELVO_WINE=1, a Wine prefix of its own for the Windows build's tests (WINEPREFIX, scripts/wine-prefix.sh),
#     its wineserver kept running until the command ends.
# Also exported for the tests: KELVO_PDF_DIR (the folder the PDF queue writes into), KELVO_PAGE_LOG (the
# scheduler's page log, one line per job with its title last), KELVO_TEST_TMP (the temporary folder).
# Everything it started is stopped when the command ends, however it ends.
#
#   scripts/test-env.sh ctest --test-dir build -L x11
#
# The scheduler needs root (the PDF backend runs only as root); as another user it is started through
# sudo, and without sudo it is left out (KELVO_NO_CUPS=1) and the print tests fail, saying so.
set -euo pipefail

if (($# == 0)); then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kelvo-test.XXXXXX")
# The scheduler's filters run as user lp and must reach the folders below.
chmod 755 "$tmp"
xvfb_pid=""
cupsd_pid=""
wayland_pid=""
as_root=()
# The machine's cups-pdf folder when the PDFs land there, and whether this run made it.
shared_pdf_dir=""
shared_pdf_dir_made=""

say() { echo "test-env: $*" >&2; }
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"

stop() {
    local status=$?
    trap - EXIT INT TERM
    stop_wine
    if [[ -n "$cupsd_pid" ]]; then
        "${as_root[@]}" kill -TERM "$cupsd_pid" 2>/dev/null || true
    fi
    for pid in $xvfb_pid $wayland_pid; do
        kill -TERM "$pid" 2>/dev/null || true
    done
    # Reap them, but never hang on a server that ignores TERM.
    for pid in $cupsd_pid $xvfb_pid $wayland_pid; do
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        "${as_root[@]}" kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    remove_printed_pdfs
    if ((status != 0)) && [[ -n "${KELVO_KEEP_TEST_TMP:-}" ]]; then
        say "kept $tmp"
    else
        "${as_root[@]}" rm -rf "$tmp"
    fi
    exit "$status"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Removes from the machine's cups-pdf folder the PDFs that this run's jobs wrote there, and the folder too
# when this run made it and it is empty again. The queue's PPD suffixes each file with "-job_<id>" (its
# Label 2), so they are the files named after a job of this scheduler that were not there at its start;
# whatever else is in the folder is the user's.
remove_printed_pdfs() {
    [[ -n "$shared_pdf_dir" && -d "$shared_pdf_dir" ]] || return 0
    local ids id file
    # Every job leaves a control file c<id> in the scheduler's spool; finished ones are in the page log too.
    ids=$({
        "${as_root[@]}" find "$tmp/cups/spool" -maxdepth 1 -name 'c[0-9]*' -printf '%f\n' 2>/dev/null |
            sed 's/^c0*//'
        "${as_root[@]}" awk '{ print $2 }' "$tmp/cups/log/page_log" 2>/dev/null
    } | grep -x '[0-9][0-9]*' | sort -un || true)
    for id in $ids; do
        for file in "$shared_pdf_dir"/*-job_"$id".pdf; do
            [[ -f "$file" ]] || continue
            grep -qxF -- "${file##*/}" "$tmp/pdf-before" && continue
            "${as_root[@]}" rm -f -- "$file" || say "could not remove $file"
        done
    done
    if [[ -n "$shared_pdf_dir_made" ]]; then
        rmdir -- "$shared_pdf_dir" 2>/dev/null || true
    fi
}

# Polls a command until it succeeds or the deadline (in seconds) passes.
poll() {
    local seconds=$1
    shift
    local end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# Waits at most the given seconds for the command to succeed while the server started as pid runs; says that
# it did not start, with its log, when it stops or the time runs out.
wait_for_start() {
    local what=$1 pid=$2 log=$3 seconds=$4
    shift 4
    local end=$((SECONDS + seconds))
    until "$@"; do
        if ! kill -0 "$pid" 2>/dev/null || ((SECONDS >= end)); then
            say "$what did not start:"
            cat "$log" >&2
            return 1
        fi
        sleep 0.1
    done
}

start_xvfb() {
    # -displayfd lets the server pick a free display number and tell it; -noreset keeps it from resetting
    # when its last client leaves, which would break a program starting at that moment.
    Xvfb -displayfd 3 -screen 0 "${KELVO_XVFB_SIZE:-1280x1024}x24" -nolisten tcp -noreset \
        3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for_start Xvfb "$xvfb_pid" "$tmp/xvfb.log" 20 grep -qs '^[0-9][0-9]*$' "$tmp/display" || return 1
    export DISPLAY=":$(head -n1 "$tmp/display")"
    if ! poll 20 xdpyinfo; then
        say "Xvfb on $DISPLAY does not answer:"
        cat "$tmp/xvfb.log" >&2
        return 1
    fi
    say "Xvfb on $DISPLAY"
}

# The compositor runs as nobody when this runs as root (sway refuses root), in a folder of its own that it can
# enter; it writes its settings for the harness into env once its keyboard and pointer are in its seat.
start_wayland() {
    local dir=$tmp/wayland
    mkdir -m 755 "$dir"
    python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/wayland/compositor.py" "$dir" >"$dir/compositor.log" 2>&1 &
    wayland_pid=$!
    wait_for_start "the Wayland compositor" "$wayland_pid" "$dir/compositor.log" 30 test -f "$dir/env" || return 1
    local name value
    while IFS='=' read -r name value; do
        export "$name=$value"
    done <"$dir/env"
    say "Wayland compositor at $KELVO_WAYLAND_DISPLAY"
}

write_cups_config() {
    local dir=$1
    mkdir -p "$dir/log" "$dir/root/ppd" "$dir/pdf-spool" "$dir/spool" "$dir/cache" "$dir/state" "$dir/tmp"
    # The filters run as user lp and write their temporary files there.
    chmod 1777 "$dir/tmp"
    cat >"$dir/cupsd.conf" <<EOF
LogLevel info
MaxLogSize 0
PageLogFormat %p %j %u %T %P %C %{job-name}
Listen $dir/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
ErrorPolicy abort-job
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
Printcap $dir/printcap
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
EOF
    cat >"$dir/cups-pdf.conf" <<EOF
Out $tmp/pdf
Spool $dir/pdf-spool
Log $dir/log
Grp lp
EOF
}

start_cups() {
    if ((EUID != 0)); then
        if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
            as_root=(sudo -n)
        else
            say "not root and no password-less sudo: no print scheduler (print tests will fail)"
            export KELVO_NO_CUPS=1
            return 0
        fi
    fi
    local dir=$tmp/cups
    mkdir -p "$dir"
    chmod 755 "$dir"
    write_cups_config "$dir"
    local cupsd=(/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf")

    # The PDF backend reads its settings, among them its output folder, only from /etc/cups/cups-pdf.conf.
    # A mount namespace of the scheduler's own shows it our copy there, so the PDFs land in $tmp/pdf; where
    # namespaces are not allowed the machine's settings stand and the PDFs land where they say.
    if ! "${as_root[@]}" "${cupsd[0]}" -t "${cupsd[@]:2}" >"$dir/log/check" 2>&1; then
        say "the print scheduler's settings are wrong:"
        cat "$dir/log/check" >&2
        return 1
    fi

    local bind="mount --bind $dir/cups-pdf.conf /etc/cups/cups-pdf.conf"
    if "${as_root[@]}" unshare -m --propagation private sh -c "$bind" 2>/dev/null; then
        "${as_root[@]}" unshare -m --propagation private sh -c "$bind && exec \"\$@\"" cupsd "${cupsd[@]}" \
            >"$dir/log/stdout" 2>&1 &
        export KELVO_PDF_DIR=$tmp/pdf
    else
        local out
        out=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n1)
        out=${out//\$\{HOME\}/$(getent passwd "$(id -un)" | cut -d: -f6)}
        export KELVO_PDF_DIR=$out
        shared_pdf_dir=$out
        [[ -d "$out" ]] || shared_pdf_dir_made=1
        ls -A "$out" >"$tmp/pdf-before" 2>/dev/null || true
        "${as_root[@]}" "${cupsd[@]}" >"$dir/log/stdout" 2>&1 &
        say "no private mount namespace: PDFs land in the machine's cups-pdf folder $KELVO_PDF_DIR" \
            "(those of this run are removed at its end)"
    fi
    cupsd_pid=$!
    export CUPS_SERVER=$dir/cups.sock
    export KELVO_PAGE_LOG=$dir/log/page_log

    local end=$((SECONDS + 20))
    until lpstat -r 2>/dev/null | grep -q 'scheduler is running'; do
        if ! kill -0 "$cupsd_pid" 2>/dev/null || ((SECONDS >= end)); then
            say "the print scheduler did not start:"
            cat "$dir/log/stdout" "$dir/log/error_log" >&2 2>/dev/null || true
            return 1
        fi
        sleep 0.1
    done
    # lpadmin warns on every run that printer drivers are deprecated: its messages are shown only when it fails.
    if ! lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>>"$dir/log/lpadmin" ||
        ! lpadmin -d PDF 2>>"$dir/log/lpadmin"; then
        say "could not set up the PDF queue:"
        cat "$dir/log/lpadmin" >&2
        say "the scheduler's errors:"
        "${as_root[@]}" grep '^E ' "$dir/log/error_log" >&2 2>/dev/null || echo "(none)" >&2
        return 1
    fi
    say "print scheduler at $CUPS_SERVER, default queue $(lpstat -d | sed 's/.*: //'), PDFs in $KELVO_PDF_DIR"
}

export KELVO_TEST_TMP=$tmp
export XDG_RUNTIME_DIR=$tmp/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
start_wayland
start_cups
if [[ -n ${KELVO_WINE:-} ]]; then start_wine; fi

set +e
"$@"
status=$?
set -e
exit "$status"
