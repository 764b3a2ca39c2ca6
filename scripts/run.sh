#!/usr/bin/env bash
# Installs what is missing, builds Wavelore and opens its window.
# Without a display (no DISPLAY set) the window runs under a virtual X server
# instead: a screenshot is saved, its path printed, and the program closed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target wavelore -j "$(nproc)"
program="$PWD/$build/bin/wavelore"

if [[ -n "${DISPLAY:-}" ]]; then
    exec "$program"
fi

screenshot="$PWD/$build/wavelore-screenshot.png"
title="Wavelore: One Dimensional Spectrelle"
export program screenshot title
xvfb-run -a --server-args="-screen 0 1024x768x24" bash -c '
    "$program" &
    pid=$!
    if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1); then
        kill "$pid" 2>/dev/null || true
        echo "The window did not appear." >&2
        exit 1
    fi
    sleep 1 # let the first paint finish
    import -window root "$screenshot"
    xdotool windowfocus --sync "$window" || true
    xdotool key --clearmodifiers ctrl+q
    wait "$pid"
'
echo "No display: ran the window under Xvfb. Screenshot: $screenshot"
