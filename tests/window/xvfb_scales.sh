#!/bin/sh
# The window under Xvfb at the scale factors of high-density screens and projectors: its
# size, where the two pictures stand, and the title's text as sharp as at scale 1 (a picture
# enlarged from scale 1 has wider soft edges around its strokes). A screenshot of each scale
# is kept for a look.
# Usage: xvfb_scales.sh PELWORTH_BINARY SCREENSHOT_DIR
set -eu
pelworth=$1
screenshots=$2
XVFB_SCREEN=1280x1024x24
. "$(dirname "$0")/xvfb_session.sh"

# Reads the window's screenshot as plain PPM and prints, in device pixels, the bounding boxes
# of the banners' red in the upper and the lower half (left top width height each), then the
# mean width of the soft edges of the title's strokes: runs of the blends of white on red
# (red at least 204, green equal to blue) between the red and the white.
measure() {
    pnmtopnm -plain | tr -s ' ' '\n' | awk '
        NR == 2 { w = $1 } NR == 3 { h = $1 } NR <= 4 { next }
        {
            c = (NR - 5) % 3
            if (c == 0) { r = $1; next }
            if (c == 1) { g = $1; next }
            b = $1; i = (NR - 7) / 3; x = i % w; y = int(i / w); top = y < h / 2
            if (x == 0) run = 0
            if (r == 204 && g == 0 && b == 0) {
                k = top ? "t" : "c"
                if (!(k in x0) || x < x0[k]) x0[k] = x
                if (!(k in y0)) y0[k] = y
                if (x > x1[k]) x1[k] = x
                y1[k] = y
            }
            if (top && r >= 204 && g == b && g > 32 && g < 224) {
                ++run
            } else if (run > 0) {
                soft += run; ++edges; run = 0
            }
        }
        END {
            printf "%d %d %d %d ", x0["t"], y0["t"], x1["t"] - x0["t"] + 1, y1["t"] - y0["t"] + 1
            printf "%d %d %d %d ", x0["c"], y0["c"], x1["c"] - x0["c"] + 1, y1["c"] - y0["c"] + 1
            printf "%.3f\n", edges ? soft / edges : 1e9
        }'
}

# Each measure in device pixels is the logical one times the scale, give or take the pixel a
# fractional scale rounds away.
expect_scaled() {  # scale, description, measured numbers, logical numbers
    awk -v s="$1" -v what="$2" -v got="$3" -v logical="$4" 'BEGIN {
        n = split(got, g, " "); split(logical, l, " ")
        for (i = 1; i <= n; ++i) {
            d = g[i] - l[i] * s
            if (d > 1 || d < -1) { print what ": " got " at scale " s ", not " logical " times it"; exit 1 }
        }
    }' >&2 || exit 1
}

title="☆Pelworth☆　　　１次方程式"
edge_at_1=""
for scale in 1 1.5 2; do
    QT_SCALE_FACTOR=$scale "$pelworth" >"$work/app.log" 2>&1 &
    app_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
        fail "the window did not appear at scale $scale: $(cat "$work/app.log")"
    shot="$screenshots/window-scale-$scale.png"
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null >"$work/shot.ppm"
    pnmtopng <"$work/shot.ppm" >"$shot" 2>/dev/null
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""

    size=$(head -n 2 "$work/shot.ppm" | tail -n 1)
    expect_scaled "$scale" "window size" "$size" "347 209" || fail "see $shot"
    measure <"$work/shot.ppm" >"$work/measures"
    read -r tx ty tw th cx cy cw ch edge <"$work/measures"
    expect_scaled "$scale" "title picture" "$tx $ty $tw $th" "8 3 333 60" || fail "see $shot"
    expect_scaled "$scale" "credit picture" "$cx $cy $cw $ch" "63 176 277 26" || fail "see $shot"
    [ -n "$edge_at_1" ] || edge_at_1=$edge
    awk -v edge="$edge" -v base="$edge_at_1" 'BEGIN { exit !(edge <= 1.15 * base) }' ||
        fail "the title's edges are $edge pixels wide at scale $scale, $edge_at_1 at 1: see $shot"
    echo "scale $scale: title edges $edge pixels wide"
done
echo "1 passed, 0 failed"
