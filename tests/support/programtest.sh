# Helpers of the shell checks that run the real program; source this file.

# The checks show the program on an X display of their own, even when the
# caller's environment asks Qt for the offscreen platform of the unit tests.
export QT_QPA_PLATFORM=xcb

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

# require TOOL...: fail when a tool is missing, for the checks that must not
# pass unseen.
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null \
            || fail "$tool is not installed (scripts/install-deps.sh installs it)"
    done
}

# copy_program EXECUTABLE FOLDER: the program with its data, as a portable
# copy, so that the settings it writes beside itself start fresh.
copy_program() {
    local executable=$1 folder=$2 bin
    bin=$(dirname "$executable")
    mkdir -p "$folder"
    cp "$executable" "$folder/wavelore"
    cp -r "$bin/translation" "$bin/resources" "$folder/"
}

# wait_window REGEX [SECONDS]: the id of the first visible window whose name
# matches, or nothing.
wait_window() {
    timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null \
        | head -n 1 || true
}

# keys WINDOW KEY...: focus the window and type the keys, one by one.
keys() {
    local window=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    local key
    for key in "$@"; do
        xdotool key --clearmodifiers "$key"
        sleep 0.4
    done
}

# close_with_quit_key WINDOW PID: Ctrl+Q in the window ends the program,
# started from this shell, within ten seconds and with exit code 0.
close_with_quit_key() {
    local window=$1 pid=$2
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+q
    expect_clean_end "$pid" "the window did not close on ctrl+q"
}

# expect_clean_end PID MESSAGE: the program, started from this shell, ends
# within ten seconds and with exit code 0; else it is stopped and MESSAGE
# tells what did not happen.
expect_clean_end() {
    local pid=$1 message=$2 status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "$message"
    fi
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "the program ended with exit code $status"
}
