#!/usr/bin/env bash
# Draws the application icon, a helix seen from the side (a bright sine in
# front of a dim cosine strand, with its sample points): at 16, 32, 48, 64,
# 128 and 256 pixels as resources/icons/wavelore-<size>.png, all six packed
# into resources/Wavelore.ico (the 256-pixel frame as PNG, as Windows keeps
# it), so a large view of the icon need not stretch a small frame, and once
# more as the scalable
# resources/icons/wavelore.svg for the desktop's icon theme.
# Needs ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# curve SIZE PHASE WIDTH: one period of a sine across the icon, drawn as a
# row of overlapping discs (ImageMagick's wide polylines break up on short
# segments).
curve() {
    awk -v s="$1" -v p="$2" -v w="$3" 'BEGIN {
        pi = atan2(0, -1); left = s * 0.14; right = s * 0.86; amp = s * 0.27; r = w / 2
        for (i = 0; i <= 240; i++) {
            t = i / 240; x = left + t * (right - left); y = s / 2 - amp * sin(2 * pi * t + p)
            printf "circle %.2f,%.2f %.2f,%.2f ", x, y, x + r, y
        }
    }'
}

# dots SIZE COUNT RADIUS: circles at COUNT samples of the front strand.
dots() {
    awk -v s="$1" -v n="$2" -v r="$3" 'BEGIN {
        pi = atan2(0, -1); left = s * 0.14; right = s * 0.86; amp = s * 0.27
        for (j = 0; j < n; j++) {
            t = j / n; x = left + t * (right - left); y = s / 2 - amp * sin(2 * pi * t)
            printf "circle %.2f,%.2f %.2f,%.2f ", x, y, x + r, y
        }
    }'
}

# svg_strand PHASE WIDTH COLOUR: one period of a sine on the 256-unit canvas
# as a round-capped polyline.
svg_strand() {
    awk -v p="$1" -v w="$2" -v c="$3" 'BEGIN {
        pi = atan2(0, -1); s = 256; left = s * 0.14; right = s * 0.86; amp = s * 0.27
        printf "  <polyline fill=\"none\" stroke=\"%s\" stroke-width=\"%.2f\" stroke-linecap=\"round\" stroke-linejoin=\"round\" points=\"", c, w
        for (i = 0; i <= 96; i++) {
            t = i / 96; x = left + t * (right - left); y = s / 2 - amp * sin(2 * pi * t + p)
            printf "%s%.2f,%.2f", (i ? " " : ""), x, y
        }
        printf "\"/>\n"
    }'
}

svg_dots() {
    awk 'BEGIN {
        pi = atan2(0, -1); s = 256; left = s * 0.14; right = s * 0.86; amp = s * 0.27
        for (j = 0; j < 3; j++) {
            t = j / 3; x = left + t * (right - left); y = s / 2 - amp * sin(2 * pi * t)
            printf "  <circle cx=\"%.2f\" cy=\"%.2f\" r=\"%.2f\" fill=\"#ffffff\" stroke=\"#16324f\" stroke-width=\"2\"/>\n", x, y, s / 18
        }
    }'
}

mkdir -p resources/icons
{
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
    echo '  <rect x="0" y="0" width="256" height="256" rx="42.67" ry="42.67" fill="#16324f"/>'
    echo '  <line x1="32" y1="128" x2="224" y2="128" stroke="#5f7d99" stroke-width="2"/>'
    svg_strand 1.5708 10.67 '#9a5ab8'
    svg_strand 0 21.33 '#ffb000'
    svg_dots
    echo '</svg>'
} > resources/icons/wavelore.svg

for size in 16 32 48 64 128 256; do
    stroke=$(awk -v s=$size 'BEGIN { printf "%.2f", (s <= 16) ? 1.8 : s / 12 }')
    radius=$(awk -v s=$size 'BEGIN { printf "%.2f", s / 18 }')
    back=$(awk -v s=$size 'BEGIN { printf "%.2f", s / 24 }')
    corner=$(awk -v s=$size 'BEGIN { printf "%.2f", s / 6 }')
    draw=(-fill '#16324f' -stroke none
          -draw "roundrectangle 0,0 $((size - 1)),$((size - 1)) $corner,$corner")
    if [[ $size -gt 16 ]]; then
        # The axis and the helix's back strand only fit on the larger pictures.
        draw+=(-stroke '#5f7d99' -strokewidth 1 -fill none
               -draw "line $((size / 8)),$((size / 2)) $((size - size / 8)),$((size / 2))"
               -stroke none -fill '#9a5ab8' -draw "$(curve $size 1.5708 $back)")
    fi
    draw+=(-stroke none -fill '#ffb000' -draw "$(curve $size 0 $stroke)")
    if [[ $size -gt 32 ]]; then
        # Sample points only where they do not crowd the strands.
        draw+=(-stroke '#16324f' -strokewidth 1 -fill '#ffffff' -draw "$(dots $size 3 $radius)")
    fi
    convert -size ${size}x${size} xc:none "${draw[@]}" "PNG32:$work/icon-$size.png"
    # Without dates and other chunks that change on every run.
    convert "$work/icon-$size.png" -strip -define png:exclude-chunks=date,time \
        "PNG32:resources/icons/wavelore-$size.png"
done

convert resources/icons/wavelore-{16,32,48,64,128,256}.png resources/Wavelore.ico
echo "Wrote resources/Wavelore.ico, resources/icons/wavelore.svg and resources/icons/wavelore-*.png"
