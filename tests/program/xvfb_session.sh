# Sourced by the window tests: a private Xvfb display, the game started on it in the
# background, and both stopped when the script exits. The sourcing script sets `dir` (its
# scratch folder, removed at exit) and defines `fail`.
xvfb_pid=""
game_pid=""
xvfb_cleanup() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill -TERM "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap xvfb_cleanup EXIT

# start_xvfb WxH: a screen of that size; DISPLAY points at it afterwards.
start_xvfb() {
    command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/setup installs xvfb)"
    command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup installs it)"
    # Xvfb picks a free display and writes its number to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
    [ -s "$dir/display" ] || fail "Xvfb did not start: $(cat "$dir/xvfb.err")"
    export DISPLAY=":$(head -n1 "$dir/display")"
    unset WAYLAND_DISPLAY
}

# game_window: the id of the game's window once it shows (set `game_pid` first).
game_window() {
    local wid
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Drenchwick$' | head -n1) || fail "no window appeared"
    [ -n "$wid" ] || fail "no window appeared"
    echo "$wid"
}

# wait_for_scene LOG: until the scene has started (it sets its reminders), so it takes input.
wait_for_scene() {
    for _ in $(seq 300); do
        grep -q "Trying to Schedule" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "the scene never started (no reminders in $1)"
}

# stop_game: asks the game to close as a player would and checks it exited cleanly.
stop_game() {
    kill -TERM "$game_pid"
    local rc=0
    wait "$game_pid" || rc=$?
    game_pid=""
    [ "$rc" -eq 0 ] || fail "the program exited $rc after SIGTERM, expected 0"
}

# wait_for_exit SECONDS: until the game ends by itself; its exit code goes to `game_rc`.
wait_for_exit() {
    for _ in $(seq $(($1 * 10))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the program was still running after $1 seconds"
    game_rc=0
    wait "$game_pid" || game_rc=$?
    game_pid=""
}
