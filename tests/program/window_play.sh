#!/usr/bin/env bash
# The game in a real window under Xvfb: a synthetic click lands where the menu's play button
# sits, D is held for a second once the camera has glided to the game's view, and at exit the
# program's report and last frame show the run started, the input arrived, the player moved
# and the picture is not blank.
set -euo pipefail
bin="$1"
check="$2"
dir=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    for f in game.out game.err report.json; do
        if [ -s "$dir/$f" ]; then echo "--- $f" >&2; cat "$dir/$f" >&2; fi
    done
    exit 1
}
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/setup installs xvfb)"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup installs it)"

# Xvfb picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 720x1100x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
[ -s "$dir/display" ] || fail "Xvfb did not start: $(cat "$dir/xvfb.err")"
export DISPLAY=":$(head -n1 "$dir/display")"
unset WAYLAND_DISPLAY

width=540
height=960
"$bin" --data-dir "$dir/data" --size "${width}x${height}" --exit-report "$dir/report.json" \
    --exit-screenshot "$dir/last.png" >"$dir/game.out" 2>"$dir/game.err" &
game_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Drenchwick$' | head -n1) || fail "no window appeared"
[ -n "$wid" ] || fail "no window appeared"
sleep 1 # the scene loads and shows its menu

# The play button is centred, its centre 30 % of the height from the bottom. The run starts
# when the camera's one-second glide ends; D is held then and released before the first wave
# is near enough for a level-up to pause the run.
xdotool mousemove --window "$wid" $((width / 2)) $((height * 7 / 10)) click 1
sleep 1.3
xdotool keydown d
sleep 1
xdotool keyup d
sleep 0.3
kill -TERM "$game_pid"
set +e
wait "$game_pid"
rc=$?
set -e
game_pid=""
[ "$rc" -eq 0 ] || fail "the program exited $rc after SIGTERM, expected 0"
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
