#!/bin/sh
# The practice window as a pupil meets it: a real X server (Xvfb), keys typed by xdotool, the
# records read back with the sqlite3 tool, and the CSV saved through Qt's own file dialog.
# Usage: xvfb_practice.sh PELWORTH_BINARY LEVEL_COUNT
set -eu
pelworth=$1
level_count=$2
XVFB_SCREEN=1024x768x24
. "$(dirname "$0")/xvfb_session.sh"

# The records and the remembered name go to folders of the test's own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" HOME="$work/home"
mkdir -p "$HOME"
db="$XDG_DATA_HOME/Pelworth/practice.sqlite"
"$pelworth" --practice >"$work/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "☆Pelworth☆　練習" | head -n 1) ||
    fail "the practice window did not appear: $(cat "$work/app.log")"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"

rows() { sqlite3 "$db" "SELECT count(*) FROM answers" 2>/dev/null || echo 0; }
wait_for_rows() {
    for _ in $(seq 100); do
        [ "$(rows)" = "$1" ] && return 0
        sleep 0.1
    done
    fail "expected $1 answers in the records, found $(rows): $(cat "$work/app.log")"
}

# Three problems by keyboard alone: the answer, Return to check, Return to go on. "0" is right
# or wrong, and recorded either way.
for n in 1 2 3; do
    xdotool type --delay 50 0
    xdotool key Return
    wait_for_rows "$n"
    xdotool key Return
    sleep 0.3
done

sqlite3 "$db" "SELECT count(*) FROM answers WHERE typed = '0' AND level BETWEEN 1 AND $level_count
               AND equation LIKE '%x%'
               AND answered_at GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9][+-][0-9][0-9]:[0-9][0-9]'" |
    grep -qx 3 || fail "the rows are not as written: $(sqlite3 "$db" 'SELECT * FROM answers')"
[ "$(sqlite3 "$db" 'PRAGMA user_version')" = 3 ] || fail "schema version"

# 成績 (Tab from the answer, Space), Ctrl+S, and a file name typed into Qt's file dialog.
csv="$work/seiseki.csv"
xdotool key Tab space
sleep 1
xdotool key ctrl+s
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$csv"
xdotool key Return
for _ in $(seq 100); do
    [ -s "$csv" ] && break
    sleep 0.1
done
[ -s "$csv" ] || fail "no CSV was saved: $(cat "$work/app.log")"
[ "$(head -c 3 "$csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "the CSV has no byte-order mark"
[ "$(wc -l <"$csv")" -eq 4 ] || fail "the CSV holds $(wc -l <"$csv") lines: $(cat "$csv")"
sed -n 1p "$csv" | grep -q '名前,レベル,問題,答え,正解,秒,日時,回目' || fail "the CSV header: $(sed -n 1p "$csv")"
# Ended by SIGTERM, as a logout or `kill` ends it: the answers are in practice.sqlite itself,
# so that a copy of that one file holds them all.
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status after SIGTERM: $(cat "$work/app.log")"
mkdir -p "$work/copy"
cp "$db" "$work/copy/practice.sqlite"
[ "$(sqlite3 "$work/copy/practice.sqlite" 'SELECT count(*) FROM answers')" = 3 ] ||
    fail "a copy of practice.sqlite alone lacks answers after SIGTERM"
echo "practice under Xvfb: ok"
