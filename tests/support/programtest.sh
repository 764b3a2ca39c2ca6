# Helpers of the shell checks that run the real program; source this file.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need TOOL...: skip the check (exit code 77) when a tool is missing.
need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
            exit 77
        fi
    done
}

# close_with_quit_key WINDOW PID: Ctrl+Q in the window ends the program,
# started from this shell, within ten seconds and with exit code 0.
close_with_quit_key() {
    local window=$1 pid=$2 status=0
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+q
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "the window did not close on ctrl+q"
    fi
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "the program ended with exit code $status"
}
