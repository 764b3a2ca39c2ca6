#!/usr/bin/env bash
# End-to-end check of the real program under a virtual X display.
# Usage: endtoend.sh <wavelore executable> <scratch folder>
#
# The program is copied with its resources into the scratch folder so that the
# config.ini it writes beside itself is a fresh one. On screens of 96, 144 and
# 192 dots per inch it must show its window under the expected title at
# 1000 x 660 logical pixels (that many device pixels times dpi/96), give a
# real screenshot, close on its Exit shortcut with exit code 0 and leave its
# settings behind. The screenshots are kept as screenshot-<dpi>.png; those at
# 144 and 192 dpi, scaled back to 1000 x 660, must look like the one at 96
# (text and layout grown together, so nothing is cut off).
set -euo pipefail

if [[ $# -eq 2 && $1 == --inside-display ]]; then
    : # handled below
elif [[ $# -ne 2 ]]; then
    echo "usage: $0 <wavelore executable> <scratch folder>" >&2
    exit 2
fi

script=$(realpath "$0")
title="Wavelore: One Dimensional Spectrelle"

# shellcheck source=../support/programtest.sh
source "$(dirname "$script")/../support/programtest.sh"

# Runs inside xvfb-run, with the scratch folder as working directory.
# $1: the display's dots per inch.
inside_display() {
    local dpi=$1
    rm -f config.ini
    # A desktop announces its dpi to programs as Xft.dpi; Qt 6 reads only
    # that, Qt 5 the screen's own size, so both are set alike.
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
    ./wavelore &
    local pid=$!
    local window
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) \
        || fail "no window titled \"$title\""
    echo "window $window"

    local WIDTH HEIGHT X Y SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local width=$(((1000 * dpi + 48) / 96)) height=$(((660 * dpi + 48) / 96))
    echo "$dpi dpi: size ${WIDTH}x${HEIGHT}"
    [[ $WIDTH -eq $width && $HEIGHT -eq $height ]] \
        || fail "window is ${WIDTH}x${HEIGHT} at $dpi dpi, not ${width}x${height} (1000x660 logical)"

    sleep 1 # let the first paint finish
    import -window root "screen-$dpi.png"
    convert "screen-$dpi.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "screenshot-$dpi.png"
    local colours
    colours=$(convert "screenshot-$dpi.png" -format '%k' info:)
    echo "screenshot $(identify -format '%wx%h' "screen-$dpi.png"), $colours colours in the window"
    [[ $colours -ge 16 ]] || fail "the screenshot of the window is nearly blank ($colours colours)"

    close_with_quit_key "$window" "$pid"
    [[ -f config.ini ]] || fail "no config.ini beside the program"
    grep -q '^localizationFolder=' config.ini || fail "config.ini lacks localizationFolder"
    grep -q '^appIcon=' config.ini || fail "config.ini lacks appIcon"
    echo "closed with exit code 0; config.ini written"
}

if [[ $1 == --inside-display ]]; then
    inside_display "$2"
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
# -noreset: the server must keep the Xft.dpi resource between the clients.
for dpi in 96 144 192; do
    xvfb-run -a --server-args="-screen 0 2200x1500x24 -dpi $dpi -noreset" bash "$script" --inside-display "$dpi"
done
# Scaled back to the logical size, a high-dpi window differs from the 96 dpi
# one only by the rendering of its text and lines (about 0.05 RMSE); fonts
# grown in a layout that did not grow with them give about 0.16.
for dpi in 144 192; do
    convert "screenshot-$dpi.png" -resize '1000x660!' "scaled-$dpi.png"
    # compare exits 1 whenever the pictures differ at all; the figure decides.
    difference=$({ compare -metric RMSE "scaled-$dpi.png" screenshot-96.png null: 2>&1 || true; } \
        | sed 's/.*(\(.*\))/\1/')
    echo "$dpi dpi against 96 dpi: RMSE $difference"
    awk -v d="$difference" 'BEGIN { exit !(d < 0.1) }' \
        || fail "the window at $dpi dpi does not look like the one at 96 dpi (RMSE $difference)"
done
