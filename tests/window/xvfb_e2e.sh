#!/bin/sh
# The window as a user meets it: a real X server (Xvfb), real clicks (xdotool), and the
# clipboard read by another process (xclip).
# Usage: xvfb_e2e.sh PELWORTH_BINARY SCREENSHOT_PNG PELWORTH_SHEET_BINARY
set -eu
pelworth=$1
screenshot=$2
sheet=$3
XVFB_SCREEN=640x480x24
. "$(dirname "$0")/xvfb_session.sh"

# Remembered worksheet choices go to a folder of the test's own.
XDG_CONFIG_HOME="$work/config" "$pelworth" >"$work/app.log" 2>&1 &
app_pid=$!
title="☆Pelworth☆　　　１次方程式"
window=$(timeout 20 xdotool search --sync --onlyvisible --name "$title" | head -n 1) ||
    fail "the window did not appear: $(cat "$work/app.log")"

# What the window system is told: a fixed size, and no minimise or maximise.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
echo "$hints" | grep -q "minimum size: 347 by 209" || fail "minimum size: $hints"
echo "$hints" | grep -q "maximum size: 347 by 209" || fail "maximum size: $hints"
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed 's/.*= //')
functions=$(echo "$motif" | cut -d, -f2)
decorations=$(echo "$motif" | cut -d, -f3)
[ $((functions & 0x18)) -eq 0 ] || fail "minimise or maximise offered: $motif"
[ $((decorations & 0x60)) -eq 0 ] || fail "minimise or maximise button drawn: $motif"

# Button centres, from the layout in twips at 15 twips per pixel.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    sleep 0.2
}
level_button() { click 72 148; }
set_problem() { click 201 148; }
copy_equation() { click 305 148; }

# The clipboard as another program pastes it, trailing line breaks included.
paste() {
    xclip -o -selection "$1" >"$work/paste" 2>/dev/null || true
    cat "$work/paste"
    printf '|'
}

expect_clipboard() {  # pattern, description
    for _ in $(seq 50); do
        text=$(paste clipboard)
        printf '%s' "${text%|}" | grep -Eqz "$1" && return 0
        sleep 0.1
    done
    fail "$2: the clipboard holds '${text%|}'"
}

one_line='^ (－)?[0-9]+x＝(－)?[0-9]+$'
set_problem
expect_clipboard "$one_line" "level 1 after 出題"
case "$(paste clipboard)" in *"
|") fail "a line break was added to the clipboard" ;; esac
[ "$(paste primary)" = "$(paste clipboard)" ] || fail "the X11 selection differs from the clipboard"

copy_equation
expect_clipboard "$one_line" "level 1 after 式をコピー"

# Fourteen steps of the ring reach level 15: a stacked fraction of three lines.
for _ in $(seq 14); do level_button; done
set_problem
bar=' (－)?－x (＋|－)－ ＝ (－)?－'
expect_clipboard "^ *[0-9]+ +[0-9]+ +[0-9]+
$bar
 *[0-9]+ +[0-9]+ +[0-9]+$" "level 15 after 出題"

# Two more steps reach level 17: beside the plain text, the clipboard offers HTML that holds
# every number of both fractions, so that a word processor pastes real fractions.
level_button
level_button
set_problem
expect_clipboard "^ *(－)?[0-9]+x(＋|－)[0-9]+ +(－)?[0-9]+x(＋|－)[0-9]+
 -+ ＝ -+
 +[0-9]+ +[0-9]+$" "level 17 after 出題"
xclip -o -selection clipboard -t TARGETS | grep -qx 'text/html' ||
    fail "no text/html offered: $(xclip -o -selection clipboard -t TARGETS | tr '\n' ' ')"
html=$(xclip -o -selection clipboard -t text/html)
for number in $(paste clipboard | tr -c '0-9' ' '); do
    printf '%s' "$html" | grep -q "$number" || fail "$number is not in the HTML: $html"
done

# The window as it looks with a problem set, before the worksheet dialog opens over it.
if command -v xwd >/dev/null && command -v xwdtopnm >/dev/null && command -v pnmtopng >/dev/null; then
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$screenshot" 2>/dev/null || true
fi

# A worksheet from the keyboard alone: Ctrl+P opens the dialog; level 1 (chosen at first) is
# unchecked and level 3 checked, 4 problems, seed 77; Alt+S saves through the file dialog.
# The saved PDF reads as the one pelworth-sheet makes from the same options.
# There is no window manager: each window is given the keyboard focus directly.
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+p
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "プリントを作る" | head -n 1) ||
    fail "Ctrl+P opened no worksheet dialog: $(cat "$work/app.log")"
keys() {
    target=$1
    shift
    xdotool windowfocus --sync "$target" key --clearmodifiers --delay 60 "$@"
    sleep 0.2
}
keys "$dialog" space Tab Tab space alt+n ctrl+a 4 alt+d ctrl+a 7 7 alt+s
saved="$work/from-dialog.pdf"
files=$(timeout 20 xdotool search --sync --onlyvisible --name "PDF で保存" | head -n 1) ||
    fail "PDF で保存… opened no file dialog"
xdotool windowfocus --sync "$files" key --clearmodifiers ctrl+a
xdotool type --delay 20 "$saved"
xdotool key --clearmodifiers Return
for _ in $(seq 100); do
    [ -s "$saved" ] && break
    sleep 0.1
done
[ -s "$saved" ] || fail "the dialog saved no PDF"
# The footer records the file's own name, so the command line writes one of that name too.
mkdir "$work/cli"
(cd "$work/cli" && "$sheet" --level 3 --count 4 --answers --columns 2 --seed 77 --format pdf \
    --output from-dialog.pdf) || fail "pelworth-sheet made no PDF"
[ "$(pdftotext "$saved" -)" = "$(pdftotext "$work/cli/from-dialog.pdf" -)" ] ||
    fail "the dialog's PDF reads otherwise than the command line's"

echo "1 passed, 0 failed"
