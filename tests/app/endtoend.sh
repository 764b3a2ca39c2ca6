#!/usr/bin/env bash
# End-to-end check of the real program under a virtual X display.
# Usage: endtoend.sh <wavelore executable> <scratch folder>
#
# The program is copied with its resources into the scratch folder so that the
# config.ini it writes beside itself is a fresh one. It must show its window
# under the expected title at 1000 x 660, give a real screenshot, close on its
# Exit shortcut with exit code 0 and leave its settings behind.
set -euo pipefail

if [[ $# -eq 1 && $1 == --inside-display ]]; then
    : # handled below
elif [[ $# -ne 2 ]]; then
    echo "usage: $0 <wavelore executable> <scratch folder>" >&2
    exit 2
fi

script=$(realpath "$0")
title="Wavelore: One Dimensional Spectrelle"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs inside xvfb-run, with the scratch folder as working directory.
inside_display() {
    ./wavelore &
    local pid=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) \
        || fail "no window titled \"$title\""
    echo "window $window"

    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "size ${WIDTH}x${HEIGHT}"
    [[ $WIDTH -eq 1000 && $HEIGHT -eq 660 ]] || fail "window is ${WIDTH}x${HEIGHT}, not 1000x660"

    sleep 1 # let the first paint finish
    import -window root screenshot.png
    local size colours
    size=$(identify -format '%wx%h' screenshot.png)
    colours=$(convert screenshot.png -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info:)
    echo "screenshot $size, $colours colours in the window"
    [[ $colours -ge 16 ]] || fail "the screenshot of the window is nearly blank ($colours colours)"

    xdotool windowfocus --sync "$window" || true
    xdotool key --clearmodifiers ctrl+q
    local status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "the window did not close on ctrl+q"
    fi
    wait "$pid" || status=$?
    [[ $status -eq 0 ]] || fail "exit code $status"
    [[ -f config.ini ]] || fail "no config.ini beside the program"
    grep -q '^localizationFolder=' config.ini || fail "config.ini lacks localizationFolder"
    grep -q '^appIcon=' config.ini || fail "config.ini lacks appIcon"
    echo "closed with exit code 0; config.ini written"
}

if [[ $1 == --inside-display ]]; then
    inside_display
    exit 0
fi

executable=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$executable" "$scratch/wavelore"
for folder in resources translation; do
    if [[ -d "$(dirname "$executable")/$folder" ]]; then
        cp -r "$(dirname "$executable")/$folder" "$scratch/"
    fi
done

cd "$scratch"
xvfb-run -a --server-args="-screen 0 1280x1024x24" bash "$script" --inside-display
