#!/usr/bin/env bash
# Recording and replaying in a real window under Xvfb: a run played in the window (with the
# window resized mid-run) replays headless to the same summary, a headless recording watched
# in the window reaches its summary whatever the watcher presses, Esc stops a replay, and a
# recording of another program is refused before any window opens.
set -euo pipefail
bin="$1"
dir=$(mktemp -d)
fail() {
    echo "FAIL: $*" >&2
    for f in game.out game.err; do
        if [ -s "$dir/$f" ]; then echo "--- $f" >&2; cat "$dir/$f" >&2; fi
    done
    exit 1
}
. "$(dirname "$0")/xvfb_session.sh"
# Tall enough for a headless recording's screen (1080x1920) to be watched at its own size.
start_xvfb 1200x2000

# wait_for_lines FILE N: until the game has printed N summaries.
wait_for_lines() {
    for _ in $(seq 1200); do
        [ "$(wc -l <"$1")" -ge "$2" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "no summary after two minutes (the recording: $(head -c 600 "${3:-/dev/null}"))"
}

# A run in the window: the play button pressed, a step to the right, the window resized, and
# the run ended by the time limit.
width=540
height=960
"$bin" --mute --data-dir "$dir/player" --size "${width}x${height}" --seed 4 --max-seconds 6 \
    --record "$dir/window.jsonl" >"$dir/game.out" 2>"$dir/game.err" &
game_pid=$!
wid=$(game_window)
wait_for_scene "$dir/player/drenchwick.log"
sleep 1
# Pressed and let go a moment apart, so even a slow frame sees a press and then a release.
xdotool mousemove --window "$wid" $((width / 2)) $((height * 7 / 10)) mousedown 1
sleep 0.2
xdotool mouseup 1
sleep 1.3
xdotool keydown d
sleep 0.7
xdotool windowsize "$wid" 600 900
sleep 0.5
xdotool keyup d
wait_for_lines "$dir/game.out" 1 "$dir/window.jsonl"
stop_game
cp "$dir/game.out" "$dir/window.json"
[ "$(wc -l <"$dir/window.json")" -eq 1 ] || fail "the window printed no summary for its recorded run"
grep -q '"result":"timeout"' "$dir/window.json" || fail "the run did not end at the time limit: $(cat "$dir/window.json")"
grep -q '\["v",600,900\]' "$dir/window.jsonl" || fail "the resize was not recorded"
grep -q '"window_options":true' "$dir/window.jsonl" || fail "the recording does not say it was played in a window"
tail -n1 "$dir/window.jsonl" | grep -q '^{"end":[0-9]*}$' || fail "the recording has no end line"

TMPDIR="$dir" "$bin" --headless --replay "$dir/window.jsonl" >"$dir/window-headless.json"
cmp "$dir/window.json" "$dir/window-headless.json" || fail "the window's run replayed headless to another summary"

# A headless recording of two runs, watched in the window while the watcher clicks and
# presses keys: the window closes by itself at the end, with the same summaries.
"$bin" --headless --data-dir "$dir/player" --seed 7 --runs 2 --max-seconds 5 \
    --record "$dir/headless.jsonl" >"$dir/headless.json"
TMPDIR="$dir" "$bin" --mute --replay "$dir/headless.jsonl" >"$dir/game.out" 2>"$dir/game.err" &
game_pid=$!
wid=$(game_window)
sleep 1
xdotool mousemove --window "$wid" 540 1344 click 1 keydown d
sleep 1.5
xdotool keyup d
wait_for_exit 120
[ "$game_rc" -eq 0 ] || fail "the window's replay exited $game_rc"
[ "$(wc -l <"$dir/headless.json")" -eq 2 ] || fail "expected two headless summaries"
cmp "$dir/headless.json" "$dir/game.out" || fail "the replay watched in the window reached other summaries"
[ -z "$(find "$dir" -maxdepth 1 -name 'drenchwick-replay-*')" ] || fail "the replay's folder was left behind"

# Esc stops a replay: no summary, the program ends on its own.
TMPDIR="$dir" "$bin" --mute --replay "$dir/headless.jsonl" >"$dir/game.out" 2>"$dir/game.err" &
game_pid=$!
wid=$(game_window)
sleep 1
xdotool key --window "$wid" Escape
wait_for_exit 30
[ "$game_rc" -eq 0 ] || fail "the stopped replay exited $game_rc"
[ ! -s "$dir/game.out" ] || fail "a stopped replay printed a summary"
grep -q "stopped" "$dir/game.err" || fail "the stopped replay did not say so"

# Another program's recording is refused in the window as it is headless.
sed '1s/"version":"[^"]*"/"version":"0.0.0-elsewhere"/' "$dir/window.jsonl" >"$dir/old.jsonl"
rc=0
"$bin" --mute --replay "$dir/old.jsonl" >/dev/null 2>"$dir/err" || rc=$?
[ "$rc" -eq 1 ] || fail "a replay of another version exited $rc, expected 1"
grep -q "recorded with drenchwick 0.0.0-elsewhere" "$dir/err" || fail "the refusal said: $(cat "$dir/err")"
echo "window replay: ok"
