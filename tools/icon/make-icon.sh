#!/usr/bin/env bash
# Draws the application icon, a helix seen from the side (a bright sine in
# front of a dim cosine strand, with its sample points), at 16, 32 and 48
# pixels and packs the three pictures into resources/Wavelore.ico.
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

for size in 16 32 48; do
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
done

convert "$work/icon-16.png" "$work/icon-32.png" "$work/icon-48.png" resources/Wavelore.ico
echo "Wrote resources/Wavelore.ico"
