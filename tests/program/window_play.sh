#!/usr/bin/env bash
# The game in a real window under Xvfb: a synthetic click lands where the menu's play button
# sits, D is held for a second once the camera has glided to the game's view, and at exit the
# program's report and last frame show the run started, the input arrived, the player moved
# and the picture is not blank.
set -euo pipefail
bin="$1"
check="$2"
dir=$(mktemp -d)
fail() {
    echo "FAIL: $*" >&2
    for f in game.out game.err report.json; do
        if [ -s "$dir/$f" ]; then echo "--- $f" >&2; cat "$dir/$f" >&2; fi
    done
    exit 1
}
. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 720x1100

width=540
height=960
"$bin" --data-dir "$dir/data" --size "${width}x${height}" --exit-report "$dir/report.json" \
    --exit-screenshot "$dir/last.png" >"$dir/game.out" 2>"$dir/game.err" &
game_pid=$!
wid=$(game_window)
wait_for_scene "$dir/data/drenchwick.log"
sleep 1 # the menu shows

# The play button is centred, its centre 30 % of the height from the bottom. The run starts
# when the camera's one-second glide ends; D is held then and released before the first wave
# is near enough for a level-up to pause the run.
xdotool mousemove --window "$wid" $((width / 2)) $((height * 7 / 10)) click 1
sleep 1.3
xdotool keydown d
sleep 1
xdotool keyup d
sleep 0.3
stop_game
[ -s "$dir/report.json" ] || fail "no exit report"
report=$(cat "$dir/report.json")
echo "$report"

number() { echo "$report" | sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"; }
echo "$report" | grep -q '"started_by":"button"' || fail "the run never started"
[ "$(number pointer_presses)" -ge 1 ] || fail "the click did not reach the game"
steering=$(number steering_frames)
[ "$steering" -ge 30 ] && [ "$steering" -le 120 ] || fail "holding D for a second gave $steering steering frames"

# The player's x at the start of the run and at the end: D moves it to +x.
coords() { echo "$report" | sed -n "s/.*\"$1\":\[\([^]]*\)\].*/\1/p"; }
start=$(coords player_start)
end=$(coords player_end)
[ -n "$start" ] && [ -n "$end" ] || fail "the report has no player positions"
awk -v s="$start" -v e="$end" 'BEGIN { split(s, a, ","); split(e, b, ","); exit !(b[1] - a[1] > 0.5) }' ||
    fail "the player did not move right: from ($start) to ($end)"

"$check" "$dir/last.png" || fail "the last frame is blank"
grep -q "Audio" "$dir/game.err" && [ "$(grep -c "Audio" "$dir/game.err")" -ne 1 ] && fail "more than one line about sound"
echo "ok"
